/*
 * Runs the game binary as a child process with a chosen environment, working directory and set of
 * rights, so that tests can kill it or start it under poor conditions. The constructor prepares
 * all strings, then forks; the child sets itself up and execs while the parent keeps the pid.
 * Killing, waiting and polling all go by status_, which is negative until the child is reaped, so
 * a reaped pid is not used again.
 */
#include "tests/app/GameProcess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "tests/support/RunOrchard.h"

namespace testing_support {

namespace {

constexpr uid_t kUnknownUser = 54321;  // an id no user database of a test machine gives out

// Shrinks the bounding set, which limits what root regains at exec: the rights are gone in the
// executed game, not yet in the caller.
bool DropFileRights() {
  return ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
         ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0;
}

// The test's environment, but for HOME and XDG_DATA_HOME, which point into the game's own
// directory so that even a game given no --data-dir keeps off the user's data, and for the
// variables the setup takes away.
std::vector<std::string> GameEnvironment(const GameSetup& setup, const std::string& ownDirectory) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    if (name != "HOME" && name != "XDG_DATA_HOME") kept.emplace_back(text);
  }
  kept.push_back("HOME=" + ownDirectory + "/home");
  kept.push_back("XDG_DATA_HOME=" + ownDirectory + "/data");
  // Runs after the two additions, so a setup can unset HOME and XDG_DATA_HOME too. The "=" keeps
  // HOME from also matching a longer name.
  std::erase_if(kept, [&](const std::string& entry) {
    return std::ranges::any_of(setup.unsetEnvironment,
                               [&](const std::string& name) { return entry.starts_with(name + "="); });
  });
  return kept;
}

// The pointers borrow the strings' storage, so texts must outlive them unchanged. execve finds the
// end by the null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartGame(const GameSetup& setup, const std::vector<char*>& argv, const std::vector<char*>& envp,
                            const std::string& errFile) {
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open("/dev/null", O_WRONLY);
  const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Failed preparation exits with 126, a failed exec with 127.
  if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
  if (!setup.workingDirectory.empty() && ::chdir(setup.workingDirectory.c_str()) != 0) ::_exit(126);
  // Removed only after entering it, so the game starts in a directory that no longer exists. rmdir
  // needs it empty.
  if (setup.removeWorkingDirectory && ::rmdir(setup.workingDirectory.c_str()) != 0) ::_exit(126);
  // Must come before the change of user, which takes away root's right to alter the bounding set.
  if (::getuid() == 0 && setup.withoutFileRights && !DropFileRights()) ::_exit(126);
  // Group first: once the user is no longer root, setgid would be refused.
  if (::getuid() == 0 && setup.asUnknownUser && (::setgid(kUnknownUser) != 0 || ::setuid(kUnknownUser) != 0))
    ::_exit(126);
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

}  // namespace

GameProcess::GameProcess(const GameSetup& setup) {
  static int runs = 0;
  errFile_ = TempDirectory("game-" + std::to_string(++runs)) + "/err";
  std::vector<std::string> args{ORCHARD_BINARY};
  args.insert(args.end(), setup.args.begin(), setup.args.end());
  std::vector<std::string> environment = GameEnvironment(setup, std::filesystem::path(errFile_).parent_path());
  // Built before the fork, so the child has nothing left to allocate.
  const std::vector<char*> argv = Pointers(args), envp = Pointers(environment);
  pid_ = ::fork();
  if (pid_ == 0) StartGame(setup, argv, envp, errFile_);
}

GameProcess::~GameProcess() {
  // A running game is killed and reaped first, so it leaves no zombie and writes nothing more into
  // the directory being removed.
  if (status_ < 0 && pid_ > 0) {
    Kill();
    Wait();
  }
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(errFile_).parent_path(), ec);
}

void GameProcess::Kill() {
  if (pid_ > 0 && status_ < 0) ::kill(pid_, SIGKILL);
}

int GameProcess::Wait() {
  if (status_ >= 0 || pid_ <= 0) return status_;
  int raw = 0;
  // A signal can interrupt the wait before the child ends; then it is simply repeated.
  while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  Reap(raw);
  return status_;
}

bool GameProcess::Ended() {
  int raw = 0;
  // With WNOHANG, waitpid returns 0 while the game still runs.
  if (status_ < 0 && pid_ > 0 && ::waitpid(pid_, &raw, WNOHANG) == pid_) Reap(raw);
  return status_ >= 0;
}

std::string GameProcess::Err() const {
  std::stringstream s;
  s << std::ifstream(errFile_).rdbuf();
  return s.str();
}

// Tried once in a throwaway child, because the test process could not get its own rights back.
bool CanDropFileRights() {
  static const bool can = [] {
    if (::getuid() != 0) return true;  // nothing to drop: permissions hold for the game already
    const pid_t child = ::fork();
    if (child == 0) ::_exit(DropFileRights() && ::setgid(kUnknownUser) == 0 && ::setuid(kUnknownUser) == 0 ? 0 : 1);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
  }();
  return can;
}

std::vector<std::string> QuickDropGame(const std::string& dataDirectory, const std::string& scene, int seed,
                                       int frames) {
  // Written once and shared by all calls: a Down key at frames 5, 8, 11 and so on to 2297.
  static const std::string script = [] {
    const std::string path = TempDirectory("quick-drop") + "/drop.txt";
    std::ofstream file(path);
    for (int frame = 5; frame < 2300; frame += 3) file << "at " << frame << " key Down\n";
    return path;
  }();
  return {"--headless",         "--scene", scene,  "--frames",   std::to_string(frames), "--seed",
          std::to_string(seed), "--input", script, "--data-dir", dataDirectory};
}

}  // namespace testing_support
