#include "app/JournalFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileKind.h"
#include "engine/Quoted.h"
#include "engine/SettingsFile.h"

namespace orchard::app {

namespace {

bool WriteAllSynced(int fd, std::string_view text) { return engine::WriteAll(fd, text) && fdatasync(fd) == 0; }

}  // namespace

JournalFile::JournalFile(std::filesystem::path file, bool mayBeSetAside, JournalFile* lockedBy)
    : file_(std::move(file)), lockedBy_(lockedBy), mayBeSetAside_(mayBeSetAside) {}

JournalFile::~JournalFile() {
  Close();
  if (lockFd_ >= 0) close(lockFd_);
}

bool JournalFile::Claim() {
  if (lockedBy_) return lockedBy_->Claim();
  if (lockFd_ >= 0 || keptOff_) return !keptOff_;
  std::error_code ignored;  // a directory that cannot be made shows in the opens
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  std::filesystem::path lock = file_;
  lock += ".lock";
  // Without waiting: a FIFO or a device in its place is refused, never opened for good.
  lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  struct stat kind {};
  if (lockFd_ >= 0 && (fstat(lockFd_, &kind) != 0 || !S_ISREG(kind.st_mode))) {
    close(lockFd_);
    lockFd_ = -1;
    keptOff_ = true;
    if (!reported_)
      std::fprintf(stderr, "orchard: the journal's lock file %s is %s; this game keeps no journal\n",
                   engine::Quoted(lock.string()).c_str(), engine::FileKind(kind.st_mode).c_str());
    reported_ = true;
    return false;
  }
  if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    keptOff_ = errno == EWOULDBLOCK;
    close(lockFd_);
    lockFd_ = -1;
  }
  if (keptOff_ && !reported_)
    std::fprintf(stderr, "orchard: another game keeps its journal in %s; this one keeps none\n",
                 engine::Quoted(file_.string()).c_str());
  reported_ = reported_ || keptOff_;
  // Without a lock file (a directory that cannot be written) the journal still tries on its own.
  return !keptOff_;
}

void JournalFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool JournalFile::Fail(const char* what) {
  if (!reported_)
    std::fprintf(stderr, "orchard: cannot %s the game journal %s: %s; the game goes on without one\n", what,
                 engine::Quoted(file_.string()).c_str(), std::strerror(errno));
  reported_ = true;
  Close();
  return false;
}

std::optional<std::string> JournalFile::Load() {
  if (!Claim()) return std::nullopt;  // that game is live, not ours to resume
  // Whatever else stands in its place (a directory, a FIFO, a link) is not the game's to move.
  if (const std::string kind = engine::FileKindAt(file_); !kind.empty() && kind != "a regular file") {
    std::fprintf(stderr,
                 "orchard: the game journal %s is %s, not a file; it is left as it is and this game keeps none\n",
                 engine::Quoted(file_.string()).c_str(), kind.c_str());
    reported_ = keptOff_ = true;
    return std::nullopt;
  }
  return Read(file_);
}

std::optional<std::string> JournalFile::Read(const std::filesystem::path& file) {
  // Not following a link and not waiting on a pipe: whatever else sits there is no journal.
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? std::nullopt : std::optional<std::string>("");
  std::string text;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kLargest) {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (ssize_t n; got < text.size() && (n = read(fd, text.data() + got, text.size() - got)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  close(fd);
  return text;
}

void JournalFile::RemoveStaleNewFiles() const {
  const std::string prefix = file_.filename().string() + ".new-";
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(file_.parent_path().empty() ? "." : file_.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) unlink(entry.path().c_str());
  }
}

bool JournalFile::Begin(std::string_view text) {
  Close();
  if (!Claim()) return false;
  // What a stop between a new file's creation and its rename left: only beside the game's own
  // journal, under its lock, where no one else makes such names.
  if (mayBeSetAside_) RemoveStaleNewFiles();
  // A name of its own, made exclusively: no file beside a journal the player named is ever
  // replaced or removed.
  std::string fresh = file_.string() + ".new-XXXXXX";
  fd_ = mkostemp(fresh.data(), O_CLOEXEC);
  if (fd_ < 0) return Fail("start");
  // The open descriptor follows the file through the rename, so later appends cannot be redirected.
  if (!WriteAllSynced(fd_, text) || rename(fresh.c_str(), file_.c_str()) != 0) {
    unlink(fresh.c_str());
    return Fail("start");
  }
  return true;
}

bool JournalFile::Append(std::string_view text) {
  if (fd_ < 0) return false;
  return WriteAllSynced(fd_, text) || Fail("write");
}

void JournalFile::Remove() {
  Close();
  if (!Claim()) return;
  if (unlink(file_.c_str()) != 0 && errno != ENOENT) Fail("remove");
}

std::string JournalFile::SetAside() {
  Close();
  if (!mayBeSetAside_ || !Claim()) return "";
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path aside = file_;
    aside += "." + std::to_string(n) + ".rejected";
    if (renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside.filename().string();
    if (errno != EEXIST) break;
  }
  Fail("set aside");
  return "";
}

}  // namespace orchard::app
