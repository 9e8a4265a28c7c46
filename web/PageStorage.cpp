#include "web/PageStorage.h"

#define ORCHARD_IMPORT(name) __attribute__((import_module("orchard"), import_name(name)))

// A read gives the stored text's length in bytes (UTF-8), -1 when there is none; it
// copies the text only when `capacity` holds it.
ORCHARD_IMPORT("storage_read") int orchard_storage_read(const char* key, int keyLength, char* out, int capacity);
// 1 when stored, 0 when the browser refused.
ORCHARD_IMPORT("storage_write")
int orchard_storage_write(const char* key, int keyLength, const char* text, int textLength);
ORCHARD_IMPORT("storage_remove") void orchard_storage_remove(const char* key, int keyLength);

namespace orchard::web {

std::optional<std::string> StoredText(const std::string& key) {
  const int length = orchard_storage_read(key.data(), static_cast<int>(key.size()), nullptr, 0);
  if (length < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  orchard_storage_read(key.data(), static_cast<int>(key.size()), text.data(), length);
  return text;
}

bool StoreText(const std::string& key, const std::string& text) {
  return orchard_storage_write(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size())) ==
         1;
}

void RemoveText(const std::string& key) { orchard_storage_remove(key.data(), static_cast<int>(key.size())); }

std::string FreeKey(const std::string& stem, const std::string& suffix) {
  std::string key = stem + suffix;
  for (int n = 1; StoredText(key); ++n) key = stem + "." + std::to_string(n) + suffix;
  return key;
}

}  // namespace orchard::web
