#pragma once
// The persistent settings store: integers under text keys, kept as one JSON object in
// <data dir>/settings.json and read once when the game starts.
//
// Contract:
// - Read gives 0 for a key that is absent.
// - Flush writes a temporary file, syncs it and renames it over settings.json, so a crash
//   never leaves a half-written store.
// - A file that is not a JSON object of 32-bit integers is kept as settings.json.corrupt
//   (an earlier .corrupt is never overwritten: a number is appended), one line on stderr
//   names it, and the keys that cannot be read count as absent.
// - A store without a directory (tests, or no data directory) lives in memory only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class SettingsStore {
 public:
  SettingsStore() = default;  // in memory only
  // Opens (and reads) the store of a data directory; the directory need not exist yet.
  explicit SettingsStore(std::filesystem::path directory);

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  std::int32_t Read(const std::string& key) const;
  void Write(const std::string& key, std::int32_t value) { values_[key] = value; }
  // Writes every entry to disk atomically; false (and one line on stderr) when it cannot.
  bool Flush();

  const std::optional<std::filesystem::path>& Directory() const { return directory_; }
  std::filesystem::path FilePath() const;
  const std::map<std::string, std::int32_t>& Values() const { return values_; }

 private:
  void Load();
  void SetAside(const std::string& problem);

  std::optional<std::filesystem::path> directory_;
  std::map<std::string, std::int32_t> values_;
};

// The default data directory: $XDG_DATA_HOME/orchard, else ~/.local/share/orchard.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
