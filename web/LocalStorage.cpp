#include "web/LocalStorage.h"

#include <optional>
#include <string>

#define ORCHARD_IMPORT(name) __attribute__((import_module("orchard"), import_name(name)))

// The page's local storage (orchard.js). A read gives the stored text's length in bytes
// (UTF-8), -1 when there is none; it copies the text only when `capacity` holds it.
ORCHARD_IMPORT("storage_read") int orchard_storage_read(const char* key, int keyLength, char* out, int capacity);
// 1 when stored, 0 when the browser refused (storage full or switched off).
ORCHARD_IMPORT("storage_write")
int orchard_storage_write(const char* key, int keyLength, const char* text, int textLength);
ORCHARD_IMPORT("storage_remove") void orchard_storage_remove(const char* key, int keyLength);

namespace orchard::web {

namespace {

std::optional<std::string> Get(const std::string& key) {
  const int length = orchard_storage_read(key.data(), static_cast<int>(key.size()), nullptr, 0);
  if (length < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  orchard_storage_read(key.data(), static_cast<int>(key.size()), text.data(), length);
  return text;
}

bool Put(const std::string& key, const std::string& text) {
  return orchard_storage_write(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size())) ==
         1;
}

}  // namespace

engine::StoredSettings LocalStorage::Read() {
  engine::StoredSettings stored;
  stored.text = Get(kKey);
  stored.exists = stored.text.has_value();
  return stored;
}

std::string LocalStorage::Write(const std::string& text) {
  return Put(kKey, text) ? "" : "the browser refused to store it";
}

std::optional<std::string> LocalStorage::SetAside() {
  const std::optional<std::string> text = Get(kKey);
  if (!text) return std::nullopt;
  std::string aside = std::string(kKey) + ".corrupt";
  for (int n = 1; Get(aside); ++n) aside = std::string(kKey) + ".corrupt." + std::to_string(n);
  if (!Put(aside, *text)) return std::nullopt;
  orchard_storage_remove(kKey, static_cast<int>(std::char_traits<char>::length(kKey)));
  return "local storage \"" + aside + "\"";
}

}  // namespace orchard::web
