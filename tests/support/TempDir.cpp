#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

namespace {
fs::path MakeUniqueDirectory(const std::string& label) {
  std::string pattern = (fs::temp_directory_path() / ("orchard-" + label + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory " + pattern);
  // As open as a plain new directory (mkdtemp's is the owner's alone): some tests run the
  // game as another user, which must still read what the test put there.
  fs::permissions(pattern, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  return pattern;
}
}  // namespace

TempDir::TempDir(const std::string& label) : path(MakeUniqueDirectory(label)) {}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken permissions away to make something unwritable: give them back,
  // each directory before it is entered.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
}

void TempDir::Write(const std::string& text, const std::string& name) const {
  std::ofstream(path / name, std::ios::binary) << text;
}

std::string TempDir::Read(const std::string& name) const { return ReadFile(path / name); }

std::set<std::string> TempDir::Names() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path)) names.insert(entry.path().filename().string());
  return names;
}

std::string TempDir::ReadFile(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

std::string TempDirectory(const std::string& label) {
  static std::vector<std::unique_ptr<TempDir>> kept;  // removed when the program ends
  kept.push_back(std::make_unique<TempDir>(label));
  return kept.back()->path.string();
}

}  // namespace testing_support
