/*
 * Keeps the journal as one text rewritten whole on every save, with appends built on a copy in
 * memory.
 */
#include "web/LocalJournal.h"

#include <cstdio>

#include "web/PageStorage.h"

namespace orchard::web {

bool LocalJournal::Store(const std::string& text) {
  if (StoreText(key_, text)) {
    // Updated only after the write succeeds, so a refused append leaves the copy as it was.
    text_ = text;
    return true;
  }
  if (!reported_)
    std::fprintf(stderr, "orchard: the browser refused to store the game journal; the game goes on without one\n");
  reported_ = true;
  return false;
}

std::optional<std::string> LocalJournal::Load() {
  std::optional<std::string> text = StoredText(key_);
  text_ = text.value_or("");
  return text;
}

bool LocalJournal::Begin(std::string_view text) { return Store(std::string(text)); }

// Load or Begin must come first: with an empty copy, this would replace the stored journal with
// `text` alone.
bool LocalJournal::Append(std::string_view text) { return Store(text_ + std::string(text)); }

void LocalJournal::Remove() {
  RemoveText(key_);
  text_.clear();
}

std::string LocalJournal::SetAside() {
  const std::optional<std::string> text = StoredText(key_);
  if (!text) return "";
  const std::string aside = FreeKey(key_, ".rejected");
  // Written before the original is removed, so a refusal leaves the journal under its own key.
  if (!StoreText(aside, *text)) return "";
  Remove();
  return "local storage \"" + aside + "\"";
}

}  // namespace orchard::web
