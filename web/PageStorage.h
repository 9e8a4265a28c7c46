#pragma once
// The page's local storage, as the module sees it through three functions the page gives
// it (orchard.js): texts under keys, each write replacing one text whole.

#include <optional>
#include <string>

namespace orchard::web {

// The text under `key`; none when there is none (or the browser keeps no storage).
std::optional<std::string> StoredText(const std::string& key);
// False when the browser refused (its storage full or switched off).
bool StoreText(const std::string& key, const std::string& text);
void RemoveText(const std::string& key);
// `stem` followed by `suffix`, with a number between them when that key is taken:
// where a text set aside goes without replacing another.
std::string FreeKey(const std::string& stem, const std::string& suffix);

}  // namespace orchard::web
