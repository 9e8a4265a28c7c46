/*
 * Reads, replaces and sets aside the settings text under one page storage key; a write reports
 * success as an empty string.
 */
#include "web/LocalStorage.h"

#include "web/PageStorage.h"

namespace orchard::web {

engine::StoredSettings LocalStorage::Read() {
  engine::StoredSettings stored;
  stored.text = StoredText(kKey);
  stored.exists = stored.text.has_value();
  return stored;
}

std::string LocalStorage::Write(const std::string& text) {
  return StoreText(kKey, text) ? "" : "the browser refused to store it";
}

std::optional<std::string> LocalStorage::SetAside() {
  const std::optional<std::string> text = StoredText(kKey);
  if (!text) return std::nullopt;
  const std::string aside = FreeKey(kKey, ".corrupt");
  // The original is removed only after this copy succeeds, so a refusal leaves it in place.
  if (!StoreText(aside, *text)) return std::nullopt;
  RemoveText(kKey);
  return "local storage \"" + aside + "\"";
}

}  // namespace orchard::web
