// Paths a careless or hostile user gives the game: files that are not its own on the
// command line, lock files that are FIFOs, a lock another process holds, a stop by a signal.
// The game never replaces, renames or waits on what it did not create, ends in bounded
// time, and keeps every record.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;
using testing_support::GameSetup;
using testing_support::QuickDropGame;
using testing_support::RunOrchard;
using testing_support::TempDir;
using Args = std::vector<std::string>;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Waits for the game to end by itself within `bound`; kills it and fails when it hangs.
int WaitWithin(GameProcess& game, std::chrono::seconds bound) {
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  while (!game.Ended()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "the game hangs";
      game.Kill();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return game.Wait();
}

// What a path is, to the byte: its kind, and a regular file's text or a directory's names.
std::string Snapshot(const fs::path& path) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) return "nothing";
  std::string kind = std::to_string(entry.st_mode & S_IFMT) + ":";
  if (S_ISREG(entry.st_mode)) return kind + TempDir::ReadFile(path);
  if (S_ISLNK(entry.st_mode)) return kind + fs::read_symlink(path).string();
  if (S_ISDIR(entry.st_mode))
    for (const auto& inside : fs::directory_iterator(path)) kind += inside.path().filename().string() + "|";
  return kind;
}

TEST(HostilePaths, AJournalOptionOnAPathThatIsNotOursIsRefusedAndLeavesItAsItWas) {
  const std::string journalOfAnotherVersion =
      "# orchard journal version 0.0.1 seed 7 scene Scene6x1 fps 60 size 1080x1920\n# played 9\n";
  const auto fifo = [](const TempDir&, const fs::path& p) { ::mkfifo(p.c_str(), 0600); };
  const auto ownFile = [](const TempDir& dir, const fs::path&) { dir.Write("my own notes\n", "target"); };
  struct Case {
    const char* what;
    const char* option;
    std::function<void(const TempDir&, const fs::path&)> make;  // makes `target` in the directory
    const char* said;
  } cases[] = {
      {"a directory", "--record",
       [](const TempDir& dir, const fs::path& p) {
         fs::create_directory(p);
         dir.Write("inside\n", "target/inside");
       },
       "is a directory"},
      {"a FIFO", "--record", fifo, "is a FIFO"},
      {"a FIFO", "--journal", fifo, "is a FIFO"},
      {"a link to the player's file", "--record",
       [](const TempDir&, const fs::path& p) { fs::create_symlink("notes.txt", p); }, "is a symbolic link"},
      {"the player's own file", "--record", ownFile, "no journal of this game"},
      {"the player's own file", "--journal", ownFile, "no journal of this game"},
      {"a journal of another version", "--journal",
       [&](const TempDir& dir, const fs::path&) { dir.Write(journalOfAnotherVersion, "target"); }, "version \"0.0.1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " on " + c.what);
    TempDir dir("not-ours");
    dir.Write("my own notes\n", "notes.txt");
    const fs::path target = dir.path / "target";
    c.make(dir, target);
    const std::string before = Snapshot(target);
    const auto names = dir.Names();
    const auto r = RunOrchard({"--headless", "--scene", "Scene6x1", "--frames", "300", c.option, target.string(),
                               "--data-dir", (dir.path / "data").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("left as it is"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(Snapshot(target), before);
    EXPECT_EQ(dir.Names(), names);  // nothing beside it either: no lock, no .rejected, no data
  }
}

TEST(HostilePaths, AJournalOptionOnAnEmptyFileOrAnEarlierRecordWritesIt) {
  TempDir dir("ours");
  dir.Write("", "empty");
  const Args game = {"--headless", "--scene", "Scene6x1", "--seed",     "3",
                     "--frames",   "300",     "--bot",    "--data-dir", (dir.path / "data").string()};
  for (const char* option : {"--record", "--journal"}) {
    SCOPED_TRACE(option);
    dir.Write("", "empty");
    Args run = game;
    run.insert(run.end(), {option, (dir.path / "empty").string()});
    const auto first = RunOrchard(run);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(dir.Read("empty").rfind("# orchard journal ", 0), 0u);
  }
  // A record of an earlier game is ours to replace.
  Args again = game;
  again.insert(again.end(), {"--record", (dir.path / "empty").string(), "--seed", "4"});
  const auto second = RunOrchard(again);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(dir.Read("empty").find(" seed 4 "), std::string::npos);
}

TEST(HostilePaths, LockFilesThatAreFifosAreRefusedWithoutWaitingAndTheGameEnds) {
  TempDir dir("fifo-locks");
  for (const char* lock : {"settings.lock", "journal.lock"}) ::mkfifo((dir.path / lock).c_str(), 0600);
  Args run = QuickDropGame(dir.path.string());
  run.insert(run.end(), {"--journal", (dir.path / "journal").string()});
  GameProcess game{GameSetup(run)};
  EXPECT_EQ(WaitWithin(game, std::chrono::seconds(60)), 0) << game.Err();
  const std::string err = game.Err();
  EXPECT_NE(err.find("settings.lock is a FIFO"), std::string::npos) << err;
  EXPECT_NE(err.find("journal.lock\" is a FIFO"), std::string::npos) << err;
  EXPECT_NE(err.find("the next start stores them"), std::string::npos) << err;  // the record is not lost
  EXPECT_EQ(Lines(err), 3) << err;
  for (const char* lock : {"settings.lock", "journal.lock"}) {
    struct stat entry {};
    ASSERT_EQ(::lstat((dir.path / lock).c_str(), &entry), 0);
    EXPECT_TRUE(S_ISFIFO(entry.st_mode)) << lock;
  }
  // Once the lock is a file again, the next start stores the record.
  fs::remove(dir.path / "settings.lock");
  EXPECT_EQ(RunOrchard({"--headless", "--frames", "3", "--data-dir", dir.path.string()}).status, 0);
  EXPECT_NE(dir.Read().find("\"Scene2x1score\": 486"), std::string::npos) << dir.Read();
}

TEST(HostilePaths, ARecordSavedWhileAnotherProcessHoldsTheLockIsStoredAtTheNextChance) {
  // The lock is let go within the save's wait, or held past every wait of the run.
  TempDir early("held-lock-early"), late("held-lock-late");
  std::vector<int> locks;
  for (const TempDir* dir : {&early, &late}) {
    locks.push_back(::open((dir->path / "settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_GE(locks.back(), 0);
    ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
  }
  GameProcess first{GameSetup(QuickDropGame(early.path.string()))};
  GameProcess second{GameSetup(QuickDropGame(late.path.string()))};
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ::close(locks[0]);
  // The first waited and saved; the second, after one full wait, keeps the record beside the store.
  EXPECT_EQ(WaitWithin(first, std::chrono::seconds(30)), 0) << first.Err();
  EXPECT_EQ(first.Err(), "");
  EXPECT_NE(early.Read().find("\"Scene2x1score\": 486"), std::string::npos) << early.Read();
  EXPECT_EQ(WaitWithin(second, std::chrono::seconds(30)), 0) << second.Err();
  EXPECT_NE(second.Err().find("tries again"), std::string::npos) << second.Err();
  EXPECT_NE(second.Err().find("the next start stores them"), std::string::npos) << second.Err();
  EXPECT_EQ(Lines(second.Err()), 2) << second.Err();
  ::close(locks[1]);
  // The next start, the lock free, stores it and leaves nothing beside.
  const auto next = RunOrchard({"--headless", "--frames", "3", "--data-dir", late.path.string()});
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.err, "");
  EXPECT_NE(late.Read().find("\"Scene2x1score\": 486"), std::string::npos) << late.Read();
  EXPECT_EQ(late.Names(), (std::set<std::string>{"settings.json", "settings.lock"}));
}

TEST(HostilePaths, ASignalToStopEndsAHeadlessGameWithItsJournalWritten) {
  TempDir dir("term");
  // A board left alone never ends: the run is still playing when the signal comes.
  const std::string journal = (dir.path / "journal").string();
  const Args run = {"--headless", "--scene", "Scene6x1", "--frames",   "1000000000",     "--journal",
                    journal,      "--seed",  "2",        "--data-dir", dir.path.string()};
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    fs::remove(journal);
    GameProcess game{GameSetup(run)};
    // The signal comes once the run is playing: its journal's first mark shows it past its
    // start (where the signal would find it not yet listening) and some frames in, however
    // slowly a loaded machine starts it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dir.Read("journal").find("# played ") == std::string::npos && !game.Ended() &&
           std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(game.Ended()) << "the run ended before the signal";
    ::kill(game.Pid(), signal);
    EXPECT_EQ(WaitWithin(game, std::chrono::seconds(10)), 1);
    EXPECT_NE(game.Err().find("stopped by a signal"), std::string::npos) << game.Err();
    // The frames up to the stop are kept: the journal's last mark is the frame the run ended on.
    const std::string text = dir.Read("journal");
    const auto mark = text.rfind("# played ");
    ASSERT_NE(mark, std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_GT(std::stol(text.substr(mark + 9)), 0);
  }
}

}  // namespace
