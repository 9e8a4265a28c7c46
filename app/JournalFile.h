#pragma once
// The game journal as a file: `journal` in the data directory, or the file given with
// --journal. The file is never followed through a symbolic link, is readable by its
// owner only, starts by an atomic rename of a new file into place, grows by appends
// that are synced to the disk before they return, and ends by an atomic unlink. The new
// file has a name of its own (`<name>.new-` and six random characters), made exclusively;
// beside the data directory's journal, one a stop left behind is removed at the next start.
// Only the journal the game keeps in its data directory may be set aside: renamed to
// `<name>.<n>.rejected` beside it, n the first number not taken, so nothing is overwritten.
// A journal file the player named (--journal, --record) is never renamed.
//
// One game at a time keeps a journal file: the first operation takes an advisory lock
// on `<name>.lock` beside it, held until the object ends. A second game on the same
// file (two windows on one data directory) says so once on stderr and keeps no journal,
// and does not take the first one's live game for its own to resume. The lock file is
// opened without waiting; one that is not a regular file (a FIFO) is refused the same way.
// The files of the games kept for the menu beside the journal in the data directory
// (app/KeptGames.h) are covered by its lock.

#include <filesystem>

#include "app/JournalStorage.h"

namespace orchard::app {

class JournalFile : public JournalStorage {
 public:
  // `lockedBy`, when given, is the journal beside this one whose lock covers it too.
  explicit JournalFile(std::filesystem::path file, bool mayBeSetAside = true, JournalFile* lockedBy = nullptr);
  ~JournalFile() override;
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  static constexpr std::size_t kLargest = 64u << 20;  // bytes; a larger file is no journal of ours

  // The file's text, without taking it: for a journal only to be read (--replay).
  static std::optional<std::string> Read(const std::filesystem::path& file);

  std::optional<std::string> Load() override;
  bool Begin(std::string_view text) override;
  bool Append(std::string_view text) override;
  void Remove() override;
  std::string SetAside() override;

 private:
  void Close();
  bool Fail(const char* what);
  // Takes the lock, once; false while another game holds it.
  bool Claim();
  void RemoveStaleNewFiles() const;

  std::filesystem::path file_;
  JournalFile* lockedBy_;
  int fd_ = -1;
  int lockFd_ = -1;
  bool mayBeSetAside_;
  bool keptOff_ = false;  // another game holds the lock, or the path is no file: never touched
  bool reported_ = false;
};

}  // namespace orchard::app
