/*
 * Keeps one text in a file and replaces it as a whole, so that a reader finds the old text or the
 * new one. Exclusively takes an flock on a separate lock file and holds the open directory in
 * lockedDirectory_ while its step runs; Write and SetAside work through that descriptor, and Read
 * uses it when it is set. KeepForNextRun stores a text under another prefix without the lock, and
 * TakeKept collects such texts under it. Write and Exclusively report problems as a message, with
 * an empty string for success.
 */
#include "engine/SettingsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/FileKind.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargestText = 1 << 20;  // a real store is a few hundred bytes
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr auto kPatienceOnceRefused = std::chrono::milliseconds(50);
// Bounds both the random names of CreateTemporary and the numbered ones of SetAside, which run
// from ".corrupt" to ".corrupt.99".
constexpr int kNamesTried = 100;

// A file descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Forgets the number before closing it, so the destructor cannot close it again after the system
  // has given it to another file. Closing twice returns 0.
  int Close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// The problem in a message's words, from errno as the failed call left it.
std::string Problem(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

int OpenDirectory(const fs::path& directory) { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// mkdir -p; whatever fails shows when the directory is opened.
void MakeDirectories(const std::string& directory) {
  // The search starts after a leading slash: "/a/b" makes "/a" in the loop and "/a/b" after it.
  // Directories that already exist just make mkdir fail.
  for (std::size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1))
    ::mkdir(directory.substr(0, slash).c_str(), 0755);
  ::mkdir(directory.c_str(), 0755);
}

// Reads at most `limit` + 1 bytes, so a text over the limit shows as one.
bool ReadAll(int fd, std::string& text, std::size_t limit) {
  std::array<char, 4096> chunk;
  // The size is checked between chunks, so a long text stops at most one chunk past the limit and
  // still returns true; callers compare the size themselves. A text of exactly the limit gets one
  // more read, which tells its end from more bytes.
  while (text.size() <= limit) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return true;
}

std::string RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::array<unsigned char, 6> bytes{};
  if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    // No entropy source: the clock still tells runs apart, and O_EXCL catches a clash.
    auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Each byte takes the low eight bits after a further shift by seven, so the six bytes come
    // from different parts of the tick.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(tick >>= 7);
  }
  std::string suffix;
  // sizeof counts the closing zero, hence the - 1: there are 36 letters, and byte 40 gives index
  // 4, an "e".
  for (unsigned char b : bytes) suffix += kLetters[b % (sizeof kLetters - 1)];
  return suffix;
}

// A new file of a name no one else holds, never reached through a link; -1 with errno set.
int CreateTemporary(int directory, const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < kNamesTried; ++attempt) {
    name = prefix + "-" + RandomSuffix();
    const int fd =
        ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    // Only a name clash is worth another try; any other error goes straight back with its errno.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The prefix must end the name or be followed by "-": for "a.tmp", both "a.tmp" and "a.tmp-x1"
// match, but "a.tmpl" does not.
bool IsOurTemporary(std::string_view name, std::string_view prefix) {
  return name.substr(0, prefix.size()) == prefix && (name.size() == prefix.size() || name[prefix.size()] == '-');
}

// The names in the directory that are our temporaries of that prefix (see IsOurTemporary).
std::vector<std::string> NamesStartingWith(int directory, std::string_view prefix) {
  std::vector<std::string> names;
  // closedir also closes the descriptor the stream was opened on, so the stream gets a copy and
  // the caller's stays open.
  const int copy = ::dup(directory);
  DIR* entries = copy < 0 ? nullptr : ::fdopendir(copy);
  if (!entries) {
    if (copy >= 0) ::close(copy);
    return names;
  }
  ::rewinddir(entries);  // a copy shares the descriptor's place in the directory
  while (const dirent* entry = ::readdir(entries))
    if (IsOurTemporary(entry->d_name, prefix)) names.emplace_back(entry->d_name);
  ::closedir(entries);
  return names;
}

}  // namespace

// For "a.json" the names are "a.lock", "a.json.tmp" and "a.json.unsaved"; the differing prefixes
// keep the cleanup below away from kept texts.
SettingsFile::SettingsFile(fs::path directory, std::string fileName)
    : directory_(std::move(directory)),
      fileName_(std::move(fileName)),
      lockName_(fs::path(fileName_).stem().string() + ".lock"),
      temporaryPrefix_(fileName_ + ".tmp"),
      unsavedPrefix_(fileName_ + ".unsaved") {
  // No directory yet: no run has left anything behind, and none is created before a save.
  if (Descriptor probe(OpenDirectory(directory_)); !probe) return;
  // Only when no other run holds the lock: what a killed run left can wait for a later start.
  ExclusivelyWithin(std::chrono::seconds(0), [this] {
    RemoveStaleTemporaries();
    return std::string();
  });
}

SettingsFile::~SettingsFile() = default;

StoredSettings SettingsFile::Read() {
  // Inside Exclusively the locked directory serves and this stays empty; outside, the directory is
  // opened for this one call.
  Descriptor own(lockedDirectory_ < 0 ? OpenDirectory(directory_) : -1);
  const int directory = lockedDirectory_ < 0 ? own.Get() : lockedDirectory_;
  if (directory < 0) return errno == ENOENT ? StoredSettings{} : StoredSettings{true, {}, Problem("data directory")};
  struct stat entry {};
  // Looks at the name itself, not at what a link points to. A missing file gives the default
  // result, as a missing directory does, while other failures carry a message.
  if (::fstatat(directory, fileName_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? StoredSettings{} : StoredSettings{true, {}, Problem("stat")};
  // Non-blocking, so that a pipe put in its place cannot hang the game.
  Descriptor file(::openat(directory, fileName_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file) return {true, {}, Problem("open")};
  struct stat target {};
  // Asked of the open descriptor, so the file checked is the file read, even if the name changes
  // hands in between.
  if (::fstat(file.Get(), &target) != 0) return {true, {}, Problem("stat")};
  if (!S_ISREG(target.st_mode)) return {true, {}, "it is " + FileKind(target.st_mode) + ", not a regular file"};
  std::string text;
  if (!ReadAll(file.Get(), text, kLargestText)) return {true, {}, Problem("read")};
  if (text.size() > kLargestText) return {true, {}, "it is larger than 1 MiB"};
  // A linked file's text is still returned along with the message, although Write refuses to
  // replace a link.
  return {true, std::move(text), S_ISLNK(entry.st_mode) ? "it is a symbolic link" : ""};
}

std::string SettingsFile::Write(const std::string& text) {
  assert(lockedDirectory_ >= 0 && "Write belongs inside Exclusively");
  // With assertions compiled out, a call outside the lock takes it here and comes back in with
  // lockedDirectory_ set.
  if (lockedDirectory_ < 0) return Exclusively([&] { return Write(text); });
  const int directory = lockedDirectory_;
  struct stat entry {};
  // A rename would replace the link itself and leave the file it points to untouched.
  if (::fstatat(directory, fileName_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode))
    return fileName_ + " is a symbolic link";
  std::string temporary;
  // Made in the same directory, because a rename is atomic only within one file system.
  Descriptor file(CreateTemporary(directory, temporaryPrefix_, temporary));
  if (!file) return Problem("create a temporary file");
  std::string problem;
  // Each step runs only if those before it succeeded. The sync comes before the rename, so that
  // after a crash the name does not lead to contents that never reached the disk.
  if (!WriteAll(file.Get(), text))
    problem = Problem("write");
  else if (::fsync(file.Get()) != 0)
    problem = Problem("sync");
  else if (file.Close() != 0)
    problem = Problem("close");
  else if (::renameat(directory, temporary.c_str(), directory, fileName_.c_str()) != 0)
    problem = Problem("rename");
  // The message is already built here, since unlinkat may overwrite errno.
  if (!problem.empty()) {
    ::unlinkat(directory, temporary.c_str(), 0);
    return problem;
  }
  ::fsync(directory);  // the rename itself is durable only once the directory is synced
  return {};
}

// Moves the stored file to the first free ".corrupt" name and returns its quoted path; nullopt
// means that the rename failed or all the names were taken.
std::optional<std::string> SettingsFile::SetAside() {
  assert(lockedDirectory_ >= 0 && "SetAside belongs inside Exclusively");
  if (lockedDirectory_ < 0) {
    std::optional<std::string> kept;
    Exclusively([&] {
      kept = SetAside();
      return std::string();
    });
    return kept;
  }
  for (int n = 0; n < kNamesTried; ++n) {
    const std::string name = fileName_ + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
    // RENAME_NOREPLACE: whatever already has that name, even a dangling link, stays as it is.
    if (::renameat2(lockedDirectory_, fileName_.c_str(), lockedDirectory_, name.c_str(), RENAME_NOREPLACE) == 0) {
      ::fsync(lockedDirectory_);
      return Quoted((directory_ / name).string());
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::string SettingsFile::Exclusively(const std::function<std::string()>& step) {
  // Once a holder has outlasted the whole wait, the game does not stop for it again at every save.
  return ExclusivelyWithin(lockOutlasted_ ? kPatienceOnceRefused : kLockPatience, step);
}

std::string SettingsFile::ExclusivelyWithin(std::chrono::milliseconds patience,
                                            const std::function<std::string()>& step) {
  assert(lockedDirectory_ < 0 && "Exclusively does not nest");
  // Runs the step under the lock already held: a second open of the lock file would be refused by
  // this object's own flock.
  if (lockedDirectory_ >= 0) return step();
  MakeDirectories(directory_.string());
  const Descriptor directory(OpenDirectory(directory_));
  if (!directory) return Problem("data directory");
  // Non-blocking: opening a FIFO put in its place for reading would wait for a writer forever.
  const Descriptor lock(::openat(directory.Get(), lockName_.c_str(),
                                 O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
  if (!lock) return Problem("lock file");
  if (struct stat kind{}; ::fstat(lock.Get(), &kind) != 0 || !S_ISREG(kind.st_mode))
    return lockName_ + " is " + FileKind(kind.st_mode) + ", not a lock file";
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  // Polls without blocking so that the wait can end. Zero patience still makes one attempt, then
  // gives up at the first refusal.
  while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return Problem("lock");
    if (std::chrono::steady_clock::now() >= giveUp) {
      // A refusal at zero patience does not count, since it shows nothing about how long the
      // holder stays. Once set, the flag shortens later waits until the lock is obtained.
      lockOutlasted_ = lockOutlasted_ || patience > std::chrono::milliseconds(0);
      return "another run of the game keeps " + lockName_ + " locked";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  lockOutlasted_ = false;
  // Marks for Read, Write and SetAside that the lock is held; it is cleared before the descriptor
  // it borrows closes.
  lockedDirectory_ = directory.Get();
  std::string outcome = step();
  lockedDirectory_ = -1;
  return outcome;  // closing the lock file lets go of the lock
}

// Takes no lock, so it works while another run holds it; the random suffix keeps each text in its
// own file. True means written, synced and closed.
bool SettingsFile::KeepForNextRun(const std::string& text) {
  MakeDirectories(directory_.string());
  const Descriptor directory(OpenDirectory(directory_));
  if (!directory) return false;
  std::string name;
  Descriptor file(CreateTemporary(directory.Get(), unsavedPrefix_, name));
  if (!file) return false;
  if (WriteAll(file.Get(), text) && ::fsync(file.Get()) == 0 && file.Close() == 0) {
    ::fsync(directory.Get());
    return true;
  }
  ::unlinkat(directory.Get(), name.c_str(), 0);
  return false;
}

std::vector<std::string> SettingsFile::TakeKept() {
  std::vector<std::string> texts;
  // Looks first without the lock, because ExclusivelyWithin would create the directory and the
  // lock file even with nothing to take.
  if (Descriptor probe(OpenDirectory(directory_)); !probe || NamesStartingWith(probe.Get(), unsavedPrefix_).empty())
    return texts;
  ExclusivelyWithin(std::chrono::seconds(0), [&] {
    // Listed again under the lock: another run may have taken some since the first look. Texts
    // come in directory order, which says nothing of their age.
    for (const std::string& name : NamesStartingWith(lockedDirectory_, unsavedPrefix_)) {
      Descriptor file(
          ::openat(lockedDirectory_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
      struct stat kind {};
      std::string text;
      if (file && ::fstat(file.Get(), &kind) == 0 && S_ISREG(kind.st_mode) && ReadAll(file.Get(), text, kLargestText) &&
          text.size() <= kLargestText)
        texts.push_back(std::move(text));
      ::unlinkat(lockedDirectory_, name.c_str(), 0);
    }
    return std::string();
  });
  return texts;
}

// Must run under the lock. Write creates its temporaries while holding it, so one found here
// belongs to no save in progress.
void SettingsFile::RemoveStaleTemporaries() {
  // A plain unlinkat fails on a directory, so the second call removes an empty one of that name.
  for (const std::string& name : NamesStartingWith(lockedDirectory_, temporaryPrefix_))
    if (::unlinkat(lockedDirectory_, name.c_str(), 0) != 0) ::unlinkat(lockedDirectory_, name.c_str(), AT_REMOVEDIR);
}

std::optional<fs::path> UserDirectory(const char* xdgVariable, const char* underHome) {
  // Only an absolute path counts, so an unset, empty or relative variable falls through to HOME
  // and then to the user database. HOME "/home/u" with ".local/share" gives
  // "/home/u/.local/share/orchard".
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg == '/') return fs::path(xdg) / "orchard";
  if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / underHome / "orchard";
  std::array<char, 4096> buffer;
  passwd entry{};
  passwd* found = nullptr;
  // pw_dir points into the local buffer, so the path is built from it before returning.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return fs::path(found->pw_dir) / underHome / "orchard";
  return std::nullopt;
}

std::optional<fs::path> DefaultDataDirectory() { return UserDirectory("XDG_DATA_HOME", ".local/share"); }

// A given directory wins over the default. A null result means there is nowhere to store, and
// callers must expect it.
std::unique_ptr<SettingsStorage> OpenSettingsFile(const std::optional<fs::path>& directory) {
  const std::optional<fs::path> chosen = directory ? directory : DefaultDataDirectory();
  if (!chosen) {
    std::fprintf(stderr,
                 "orchard: no data directory (neither HOME nor XDG_DATA_HOME is set and the user has no home "
                 "directory); records are not saved this run\n");
    return nullptr;
  }
  return std::make_unique<SettingsFile>(*chosen);
}

// write may take fewer bytes than offered: of ten, six may go first and the other four in the next
// round. A result of zero counts as failure, so the loop cannot spin; empty input succeeds without
// writing.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace engine
