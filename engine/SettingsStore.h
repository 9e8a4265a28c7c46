#pragma once
// The persistent settings store: integers under text keys, kept as one JSON object by a
// storage (engine/SettingsStorage.h) and read once when the game starts.
//
// Contract:
// - Read gives 0 for a key that is absent.
// - Flush hands the whole object to the storage, which replaces its text whole, so a crash
//   never leaves a half-written store.
// - A text that is not a JSON object of 32-bit integers is set aside by the storage, one
//   line on stderr names it, and the keys that cannot be read count as absent.
// - A store without a storage (tests, or no data directory) lives in memory only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SettingsStorage.h"

namespace engine {

using SettingsValues = std::map<std::string, std::int32_t>;

// What a settings text holds: the entries that can be read, and the first problem found.
struct ParsedSettings {
  SettingsValues values;
  std::string problem;  // empty for a well-formed text
};
ParsedSettings ParseSettingsText(std::string_view text);
std::string SettingsText(const SettingsValues& values);

class SettingsStore {
 public:
  SettingsStore() = default;  // in memory only
  // Reads the store the storage keeps.
  explicit SettingsStore(std::unique_ptr<SettingsStorage> storage);

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  std::int32_t Read(const std::string& key) const;
  void Write(const std::string& key, std::int32_t value) { values_[key] = value; }
  // Hands every entry to the storage; false (and one line on stderr) when it cannot.
  bool Flush();

  const SettingsValues& Values() const { return values_; }

 private:
  void Load();

  std::unique_ptr<SettingsStorage> storage_;
  SettingsValues values_;
};

}  // namespace engine
