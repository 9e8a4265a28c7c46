/*
 * Runs a program through the shell with its standard streams tied to files in a scratch directory,
 * then hands back the exit status and both outputs. That directory is named by process id and a
 * fixed word, so runs within one process must not overlap.
 */
#include "tests/app/RunOrchard.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {
std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote can't appear inside single quotes, so it closes, escapes and reopens them: it's
  // becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
std::string Slurp(const std::filesystem::path& p) {
  std::stringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
}
}  // namespace

// Blank lines are skipped; any other line that isn't JSON makes parse throw.
std::vector<nlohmann::json> RunResult::Frames() const {
  std::vector<nlohmann::json> frames;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) frames.push_back(nlohmann::json::parse(line));
  return frames;
}

std::string TempDirectory(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("orchard-test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

RunResult RunOrchard(const std::vector<std::string>& args, const std::string& input) {
  return RunExecutable(ORCHARD_BINARY, args, input);
}

RunResult RunExecutable(const std::string& executable, const std::vector<std::string>& args, const std::string& input) {
  const std::string dir = TempDirectory("run");
  // The temporary stream closes at the semicolon, so the input is on disk before the shell opens
  // it.
  std::ofstream(dir + "/in") << input;
  std::string command = Quote(executable);
  for (const auto& a : args) command += " " + Quote(a);
  command += " <" + Quote(dir + "/in") + " >" + Quote(dir + "/out") + " 2>" + Quote(dir + "/err");
  RunResult r;
  const int raw = std::system(command.c_str());
  // -1 marks a shell that did not exit normally.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(dir + "/out");
  r.err = Slurp(dir + "/err");
  std::filesystem::remove_all(dir);
  return r;
}

}  // namespace testing_support
