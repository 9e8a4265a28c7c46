#pragma once
// Where a settings store keeps its JSON text between runs: a file on the desktop
// (engine/SettingsFile), the browser's local storage on the web. The store owns the
// records and their JSON; a storage only keeps one text and knows nothing of its meaning.
//
// Contract:
// - Read tells whether a stored text exists, and gives it or says why it cannot be read.
// - Write replaces the stored text whole: a later read gives the old text or the new one,
//   never a mix of both.
// - SetAside keeps a text the store cannot use under another name that no write replaces.
// - KeepForNextRun keeps the changes a run could not save (another run held the lock past
//   every wait) where the next run takes them with TakeKept, whatever holds the lock then.
// - Exclusively runs one read-change-write step with no other run of the game on the same
//   storage in between.
// - Problems come back as short text for the store's one-line messages; a storage prints
//   nothing and throws nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a read of the storage found.
struct StoredSettings {
  bool exists = false;              // false: there is no store yet
  std::optional<std::string> text;  // empty when the store exists but cannot be read
  std::string problem;              // why it cannot be read, or why it must not be replaced
};

class SettingsStorage {
 public:
  virtual ~SettingsStorage() = default;

  // Names the storage as a message names it: a file by its quoted path, another store by
  // its kind and key.
  virtual std::string Name() const = 0;
  virtual StoredSettings Read() = 0;
  // The empty string when the text is stored, else the problem.
  virtual std::string Write(const std::string& text) = 0;
  // Where the stored text is now kept, named as Name() names the storage, or nothing when
  // it could not be moved.
  virtual std::optional<std::string> SetAside() = 0;
  // Runs `step` while other runs keep off; the problem when it cannot (and `step` did not run).
  virtual std::string Exclusively(const std::function<std::string()>& step) = 0;
  // Keeps `text` (the store's unsaved changes) for the next run; false when it cannot.
  virtual bool KeepForNextRun(const std::string& text) = 0;
  // The texts earlier runs kept, gone from the storage once taken.
  virtual std::vector<std::string> TakeKept() = 0;
};

}  // namespace engine
