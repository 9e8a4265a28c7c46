#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

SettingsStore::SettingsStore(fs::path directory) : directory_(std::move(directory)) { Load(); }

fs::path SettingsStore::FilePath() const { return directory_ ? *directory_ / "settings.json" : fs::path{}; }

std::int32_t SettingsStore::Read(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SettingsStore::Load() {
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return;  // no store yet
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return SetAside("it is not valid JSON");
  if (!doc.is_object()) return SetAside("it is not a JSON object");
  std::string bad;
  for (const auto& [key, value] : doc.items()) {
    const bool fits = value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max() &&
                      !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max());
    if (fits)
      values_[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
    else if (bad.empty())
      bad = key;
  }
  if (!bad.empty()) SetAside("the value of \"" + bad + "\" is not a 32-bit integer");
}

void SettingsStore::SetAside(const std::string& problem) {
  fs::path kept = FilePath();
  kept += ".corrupt";
  for (int n = 1; fs::exists(kept); ++n) {
    kept = FilePath();
    kept += ".corrupt." + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(FilePath(), kept, ec);
  std::fprintf(stderr, "orchard: settings file %s cannot be read fully (%s); kept as %s, unreadable entries count as absent\n",
               FilePath().c_str(), problem.c_str(), ec ? "(it could not be moved aside)" : kept.c_str());
}

bool SettingsStore::Flush() {
  if (!directory_) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";
  const fs::path target = FilePath();
  fs::path temp = target;
  temp += ".tmp";
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "orchard: cannot save settings in %s (%s: %s); the game goes on without saving\n",
                 directory_->c_str(), what, std::strerror(errno));
    return false;
  };
  std::error_code ec;
  fs::create_directories(*directory_, ec);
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
  const int dir = ::open(directory_->c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

fs::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "orchard";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/orchard";
  return fs::current_path() / ".orchard";
}

}  // namespace engine
