#pragma once
// What sits at a path, in a message's words: a message about a path the game cannot use
// says what it is ("a directory", "a FIFO") rather than what it failed to find in it.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

// "a regular file", "a directory", "a symbolic link", "a FIFO", "a character device",
// "a block device", "a socket", or "an unknown kind of file".
std::string FileKind(mode_t mode);
// The kind of what is at `path`, a link not followed; "" when nothing is there (or it cannot be looked at).
std::string FileKindAt(const std::filesystem::path& path);

}  // namespace engine
