#include "engine/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

StoredSettings SettingsFile::Read() {
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return {};  // no store yet
  std::stringstream text;
  text << in.rdbuf();
  return {true, text.str(), {}};
}

std::optional<std::string> SettingsFile::SetAside() {
  fs::path kept = FilePath();
  kept += ".corrupt";
  for (int n = 1; fs::exists(kept); ++n) {
    kept = FilePath();
    kept += ".corrupt." + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(FilePath(), kept, ec);
  if (ec) return std::nullopt;
  return kept.string();
}

std::string SettingsFile::Write(const std::string& text) {
  const fs::path target = FilePath();
  fs::path temp = target;
  temp += ".tmp";
  auto fail = [](const char* what) { return std::string(what) + ": " + std::strerror(errno); };
  std::error_code ec;
  fs::create_directories(directory_, ec);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return fail("open");
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    return fail("write");
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return fail("rename");
  }
  // The rename itself is durable only once the directory is synced.
  const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

fs::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "orchard";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/orchard";
  return fs::current_path() / ".orchard";
}

}  // namespace engine
