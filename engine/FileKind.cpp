/*
 * Words a mode's file type bits, taken from the caller or looked up by path.
 */
#include "engine/FileKind.h"

#include <sys/stat.h>

namespace engine {

std::string FileKind(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an unknown kind of file";
}

std::string FileKindAt(const std::filesystem::path& path) {
  // lstat examines the link itself, so a dangling one still yields "a symbolic link", not "".
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 ? FileKind(entry.st_mode) : "";
}

}  // namespace engine
