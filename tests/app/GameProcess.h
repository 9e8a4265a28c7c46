#pragma once
// A run of the orchard executable that an end-to-end test sets up, waits for or kills:
// for the crash, concurrency and file-system tests of the settings store. Each game has a
// directory of its own, where HOME and XDG_DATA_HOME point unless the setup unsets them.

#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace testing_support {

struct GameSetup {
  explicit GameSetup(std::vector<std::string> arguments) : args(std::move(arguments)) {}

  std::vector<std::string> args;
  std::vector<std::string> unsetEnvironment;  // variables the game does not see
  std::string workingDirectory;               // empty: the test's own
  bool removeWorkingDirectory = false;        // the game starts in a directory that is gone
  // Run by root: without the capabilities that pass over file permissions, so that a file
  // made unreadable is unreadable to the game too.
  bool withoutFileRights = false;
  // Run by root: as a user the user database does not know.
  bool asUnknownUser = false;
};

class GameProcess {
 public:
  explicit GameProcess(const GameSetup& setup);  // starts it
  ~GameProcess();                                // kills it when it still runs
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void Kill();
  // The exit status, or 128 + the signal that ended it.
  int Wait();
  // Whether it has ended, without waiting.
  bool Ended();
  // What it wrote on stderr (after Wait).
  std::string Err() const;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  void Reap(int raw) { status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

  int status_ = -1;
  std::string errFile_;
};

// Whether this process may run games without file rights or as an unknown user.
bool CanDropFileRights();

// The arguments of a headless drop-board game that ends quickly on its own (a fast drop
// every few frames stacks the fruits) and runs until the results screen has saved.
// With seed 5 the results screen shows from frame 1669 and saves half a second later.
std::vector<std::string> QuickDropGame(const std::string& dataDirectory, const std::string& scene = "Scene2x1",
                                       int seed = 5, int frames = 2300);

}  // namespace testing_support
