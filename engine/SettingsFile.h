#pragma once
// The desktop's settings storage: settings.json in a data directory, the only engine code
// that touches the file system. Another text kept the same way (the window's placement)
// gets a file of its own name: every name below then starts with that name's instead.
//
// Contract (besides engine/SettingsStorage.h):
// - Only a settings.json that does not exist is "no store yet". Any other failure to read
//   it (permission, I/O error, not a regular file, a link loop, a path too long) is a
//   problem, and the store then never writes over it.
// - A settings.json that is a symbolic link is read through the link and never replaced.
// - Write puts the text in a temporary file of a unique name ("settings.json.tmp-" and six
//   random characters), created exclusively and never through a link, syncs it, renames it
//   over settings.json and syncs the directory. Every name it touches is inside the data
//   directory, which the first write creates.
// - Exclusively holds an advisory lock on settings.lock in the data directory, waiting up
//   to a few seconds for another run to let go of it; once a holder has outlasted that
//   wait, only a moment until the lock is had again, so the game does not stop at every save. The lock file is opened
//   without waiting, and one that is not a regular file (a FIFO, a device) is a problem, never waited on.
// - Opening the storage removes temporaries of that naming that a killed run left behind
//   (files, links, empty directories), under the lock, so none of a running game is touched;
//   it does not wait for the lock: while another run holds it they stay for a later start.
// - KeepForNextRun writes the text to a new file of a unique name ("settings.json.unsaved-"
//   and six random characters), created exclusively and synced; TakeKept reads every such
//   file under the lock (a later start's, when another run holds it now) and removes it.
// - SetAside renames settings.json to settings.json.corrupt, or .corrupt.1, .corrupt.2, …:
//   an earlier one is never replaced, whatever it is.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Quoted.h"
#include "engine/SettingsStorage.h"

namespace engine {

class SettingsFile : public SettingsStorage {
 public:
  explicit SettingsFile(std::filesystem::path directory, std::string fileName = kFileName);
  ~SettingsFile() override;
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  std::string Name() const override { return Quoted((directory_ / fileName_).string()); }
  StoredSettings Read() override;
  std::string Write(const std::string& text) override;
  std::optional<std::string> SetAside() override;
  std::string Exclusively(const std::function<std::string()>& step) override;
  bool KeepForNextRun(const std::string& text) override;
  std::vector<std::string> TakeKept() override;

  static constexpr const char* kFileName = "settings.json";

 private:
  void RemoveStaleTemporaries();
  std::string ExclusivelyWithin(std::chrono::milliseconds patience, const std::function<std::string()>& step);

  std::filesystem::path directory_;
  std::string fileName_;         // settings.json
  std::string lockName_;         // settings.lock
  std::string temporaryPrefix_;  // settings.json.tmp
  std::string unsavedPrefix_;    // settings.json.unsaved
  int lockedDirectory_ = -1;     // the data directory, open while Exclusively runs its step
  bool lockOutlasted_ = false;   // the last wait for the lock ran out
};

// The data directory: $XDG_DATA_HOME/orchard when that is an absolute path, else
// ~/.local/share/orchard with ~ from $HOME, else the home directory of the user database;
// nothing when there is none of them.
std::optional<std::filesystem::path> DefaultDataDirectory();
// The same rule for any of the user's base directories: $<xdgVariable>/orchard, else
// ~/<underHome>/orchard.
std::optional<std::filesystem::path> UserDirectory(const char* xdgVariable, const char* underHome);
// Writes all of `bytes` to the descriptor, going on after a signal cuts a write short;
// false when the system refuses some of it.
bool WriteAll(int fd, std::string_view bytes);

// The storage in `directory`, else in the default data directory; nothing (after one line
// on stderr) when there is no data directory, and the store then lives in memory only.
std::unique_ptr<SettingsStorage> OpenSettingsFile(const std::optional<std::filesystem::path>& directory);

}  // namespace engine
