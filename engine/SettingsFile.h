#pragma once
// The desktop's settings storage: settings.json in a data directory, the only engine code
// that touches the file system.
//
// Contract (besides engine/SettingsStorage.h):
// - Write puts the text in a temporary file, syncs it and renames it over settings.json.
// - SetAside renames settings.json to settings.json.corrupt; an earlier .corrupt is never
//   overwritten: a number is appended.
// - The directory need not exist until the first write, which creates it.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/SettingsStorage.h"

namespace engine {

class SettingsFile : public SettingsStorage {
 public:
  explicit SettingsFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

  std::string Name() const override { return FilePath().string(); }
  StoredSettings Read() override;
  std::string Write(const std::string& text) override;
  std::optional<std::string> SetAside() override;
  std::string Exclusively(const std::function<std::string()>& step) override { return step(); }

  const std::filesystem::path& Directory() const { return directory_; }
  std::filesystem::path FilePath() const { return directory_ / "settings.json"; }

 private:
  std::filesystem::path directory_;
};

// The default data directory: $XDG_DATA_HOME/orchard, else ~/.local/share/orchard.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
