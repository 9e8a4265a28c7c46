#pragma once
// Temporary directories for tests and for runs of the game: each one new, empty and of its
// own (a unique name under the system's temporary directory), so no test reads or writes
// anything of the user's, or of another test running at the same time.

#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

// Removed with everything in it when the object ends, whatever its permissions became.
class TempDir {
 public:
  explicit TempDir(const std::string& label = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path path;

  // Writes or reads a file in the directory, byte for byte.
  void Write(const std::string& text, const std::string& name = "settings.json") const;
  std::string Read(const std::string& name = "settings.json") const;
  // The names of the files and directories in it.
  std::set<std::string> Names() const;

  // The whole content of any file, "" when it cannot be read.
  static std::string ReadFile(const std::filesystem::path& file);
};

// A TempDir that lasts until the test program ends, for tests that only need its path.
std::string TempDirectory(const std::string& label);

}  // namespace testing_support
