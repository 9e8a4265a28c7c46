/*
 * Runs the executable through the shell with its streams redirected to files in a fresh temporary
 * directory, then reads those files back into a RunResult. The directory object lives until the
 * function returns, so the files are read before its destructor removes them.
 */
#include "tests/support/RunOrchard.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// Only a single quote needs care inside single quotes: it closes the string, adds an escaped quote
// and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `executable args` for the shell, in an environment whose home and data directory are in `dir`.
std::string Command(const TempDir& dir, const std::string& executable, const std::vector<std::string>& args) {
  std::string command = "HOME=" + Quote((dir.path / "home").string()) +
                        " XDG_DATA_HOME=" + Quote((dir.path / "data").string()) + " " + Quote(executable);
  for (const auto& a : args) command += " " + Quote(a);
  return command;
}

// Unpacks the wait status that std::system returns; -1 stands for anything but a normal exit.
int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

// Blank lines are skipped; any other line that is not JSON makes parse throw, which fails the
// test.
std::vector<nlohmann::json> RunResult::Frames() const {
  std::vector<nlohmann::json> frames;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) frames.push_back(nlohmann::json::parse(line));
  return frames;
}

RunResult RunOrchard(const std::vector<std::string>& args, const std::string& input) {
  return RunExecutable(ORCHARD_BINARY, args, input);
}

RunResult RunExecutable(const std::string& executable, const std::vector<std::string>& args, const std::string& input) {
  const TempDir dir("run");
  dir.Write(input, "in");
  const std::string command = Command(dir, executable, args) + " <" + Quote((dir.path / "in").string()) + " >" +
                              Quote((dir.path / "out").string()) + " 2>" + Quote((dir.path / "err").string());
  RunResult r;
  r.status = ExitStatus(std::system(command.c_str()));
  r.out = dir.Read("out");
  r.err = dir.Read("err");
  return r;
}

// The reader goes into the command unquoted, so it can bring its own arguments.
RunResult RunOrchardPipedTo(const std::vector<std::string>& args, const std::string& reader) {
  const TempDir dir("run");
  const std::string status = Quote((dir.path / "status").string());
  // The pipeline's own status is the reader's; orchard's is written down inside it.
  const std::string command = "{ " + Command(dir, ORCHARD_BINARY, args) + " </dev/null 2>" +
                              Quote((dir.path / "err").string()) + "; echo $? >" + status + "; } | " + reader + " >" +
                              Quote((dir.path / "out").string());
  std::system(command.c_str());
  RunResult r;
  // The leading 0 keeps stoi from throwing on an empty file, which then counts as 0; 01 is still
  // read as decimal 1.
  r.status = std::stoi("0" + dir.Read("status"));
  r.out = dir.Read("out");
  r.err = dir.Read("err");
  return r;
}

}  // namespace testing_support
