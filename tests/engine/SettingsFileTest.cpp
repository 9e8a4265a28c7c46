/*
 * Checks the settings file against a real file system: how it reads, saves, locks, sets aside a
 * bad file and finds its default directory. The tests lay out a temporary directory, open a
 * SettingsFile on it and then look at what is on disk. Writing and setting aside go through
 * Exclusively, which holds a lock that other processes respect; reading does not need it. Two
 * tests fork real processes, because waiting for a lock and being killed in the middle of a save
 * cannot be shown within one.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "engine/Quoted.h"
#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// Saves the way callers must, inside the lock. The step's text comes back as the result: empty for
// success, otherwise what went wrong.
std::string WriteLocked(engine::SettingsFile& file, const std::string& text) {
  return file.Exclusively([&] { return file.Write(text); });
}

TEST(SettingsFile, WritesTheTextWholeByRenameAndLeavesNoTemporary) {
  TempDir dir;
  dir.Write(R"({"a": 1})");
  // The word struct is required here, since stat is also the name of the function called next.
  struct stat before {};
  ::stat((dir.path / "settings.json").c_str(), &before);
  engine::SettingsFile file(dir.path);
  ASSERT_EQ(WriteLocked(file, "{\"b\": 2}\n"), "");
  struct stat after {};
  ::stat((dir.path / "settings.json").c_str(), &after);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file renamed over the old one, never rewritten in place
  EXPECT_EQ(dir.Read(), "{\"b\": 2}\n");
  // The lock file stays after the save; just the temporary has to be gone.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"settings.json", "settings.lock"}));
  const engine::StoredSettings stored = file.Read();
  EXPECT_TRUE(stored.exists);
  EXPECT_EQ(stored.text, "{\"b\": 2}\n");
  EXPECT_EQ(stored.problem, "");
}

TEST(SettingsFile, TheFirstWriteMakesTheDataDirectory) {
  TempDir dir;
  // Neither "share" nor "orchard" exists yet, so the first save has to make both levels.
  engine::SettingsFile file(dir.path / "share" / "orchard");
  EXPECT_FALSE(file.Read().exists);
  EXPECT_FALSE(fs::exists(dir.path / "share"));  // opening and reading create nothing
  ASSERT_EQ(WriteLocked(file, "{}\n"), "");
  EXPECT_EQ(dir.Read("share/orchard/settings.json"), "{}\n");
}

// Only a settings.json that does not exist is "no store yet"; everything else that keeps it
// from being read is a problem, so that the store never writes over it.
TEST(SettingsFile, TellsAMissingStoreFromOneThatCannotBeRead) {
  struct Case {
    const char* name;
    // Runs before the file is opened, so that opening meets the prepared state too.
    std::function<fs::path(const fs::path&)> make;  // the data directory, made in a fresh one
    bool exists;
    const char* problem;  // in the problem
  } cases[] = {
      {"no data directory", [](const fs::path& d) { return d / "none"; }, false, nullptr},
      {"no file", [](const fs::path& d) { return d; }, false, nullptr},
      {"a directory in its place",
       [](const fs::path& d) {
         fs::create_directory(d / "settings.json");
         return d;
       },
       true, "not a regular file"},
      {"a pipe in its place",
       [](const fs::path& d) {
         ::mkfifo((d / "settings.json").c_str(), 0644);
         // Opening a pipe for reading normally waits for a writer, and none ever comes here, so
         // the reader must not get stuck on it.
         return d;
       },
       true, "not a regular file"},
      {"a link to itself",
       [](const fs::path& d) {
         fs::create_symlink("settings.json", d / "settings.json");
         return d;
       },
       true, "symbolic links"},
      {"a dangling link",
       [](const fs::path& d) {
         // Following the link gives the same "No such file" error as an absent file, but the name
         // is taken, so this counts as existing and must not be treated as an empty store.
         fs::create_symlink("gone.json", d / "settings.json");
         return d;
       },
       true, "No such file"},
      {"a data directory that is a file",
       [](const fs::path& d) {
         std::ofstream(d / "file") << "{}";
         return d / "file";
       },
       true, "Not a directory"},
      {"a data directory under a file",
       [](const fs::path& d) {
         std::ofstream(d / "file") << "{}";
         return d / "file" / "orchard";
       },
       true, "Not a directory"},
      {"a path longer than the system takes", [](const fs::path& d) { return d / std::string(PATH_MAX, 'a'); }, true,
       "too long"},
      {"a file over 1 MiB",
       [](const fs::path& d) {
         // One byte over the limit: 1 << 20 is 1,048,576. The temporary stream closes at the end
         // of the statement, so the file is complete before it is read.
         std::ofstream(d / "settings.json") << std::string((1 << 20) + 1, ' ');
         return d;
       },
       true, "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    engine::SettingsFile file(c.make(dir.path));
    const engine::StoredSettings stored = file.Read();
    EXPECT_EQ(stored.exists, c.exists);
    // Text is absent in both kinds of row, so a caller has to look at exists and problem to tell
    // them apart.
    EXPECT_FALSE(stored.text.has_value());
    if (c.problem) {
      EXPECT_NE(stored.problem.find(c.problem), std::string::npos) << stored.problem;
    }
  }
}

TEST(SettingsFile, ALinkedFileIsReadThroughTheLinkAndNeverReplaced) {
  TempDir dir;
  dir.Write(R"({"a": 1})", "elsewhere.json");
  fs::create_symlink("elsewhere.json", dir.path / "settings.json");
  engine::SettingsFile file(dir.path);
  const engine::StoredSettings stored = file.Read();
  // Text and problem can both be set: the values are usable, but the file must not be saved over.
  EXPECT_EQ(stored.text, R"({"a": 1})");
  EXPECT_NE(stored.problem.find("symbolic link"), std::string::npos);
  // A rename onto this name would replace the link itself and leave the linked file behind with
  // old values, so the save is refused.
  EXPECT_NE(WriteLocked(file, "{}\n").find("symbolic link"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(dir.path / "settings.json"));
  EXPECT_EQ(dir.Read("elsewhere.json"), R"({"a": 1})");
}

TEST(SettingsFile, OpeningRemovesOnlyTheTemporariesAKilledRunLeft) {
  TempDir dir;
  dir.Write("precious", "outside");
  dir.Write(R"({"a": 1})");
  dir.Write("half a save", "settings.json.tmp");
  fs::create_directory(dir.path / "settings.json.tmp-abc123");
  // The clean-up must remove the link and leave its target alone, which is why "outside" is read
  // again below.
  fs::create_symlink(dir.path / "outside", dir.path / "settings.json.tmp-link00");
  fs::create_directories(dir.path / "settings.json.tmp-full/inside");  // not ours to empty
  dir.Write("mine", "settings.json.tmpfile");                          // not of our naming
  dir.Write("mine", "notes.txt");

  engine::SettingsFile file(dir.path);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"outside", "settings.json", "settings.lock", "settings.json.tmp-full",
                                                "settings.json.tmpfile", "notes.txt"}));
  EXPECT_EQ(dir.Read("outside"), "precious");
  // Saves once more after the clean-up, with "settings.json.tmp-full" still in the way, and must
  // not reach "outside" either.
  ASSERT_EQ(WriteLocked(file, "{}\n"), "");
  EXPECT_EQ(dir.Read("outside"), "precious");
}

TEST(SettingsFile, SetAsideNeverReplacesWhatAlreadyHasTheName) {
  TempDir dir;
  dir.Write("first", "settings.json.corrupt");
  // A check that follows links finds no file behind this name, yet the name is taken, so the
  // search has to go on to ".2".
  fs::create_symlink("settings.json.corrupt.1", dir.path / "settings.json.corrupt.1");  // a loop
  dir.Write("second{");
  engine::SettingsFile file(dir.path);
  std::optional<std::string> kept;
  file.Exclusively([&] {
    kept = file.SetAside();
    // An empty text tells Exclusively that the step went well; the new name leaves through the
    // captured variable.
    return std::string();
  });
  EXPECT_EQ(kept, engine::Quoted((dir.path / "settings.json.corrupt.2").string()));
  EXPECT_EQ(dir.Read("settings.json.corrupt"), "first");
  EXPECT_TRUE(fs::is_symlink(dir.path / "settings.json.corrupt.1"));
  EXPECT_EQ(dir.Read("settings.json.corrupt.2"), "second{");
  // The bad file was moved, not copied, so the store now looks like one that was never saved.
  EXPECT_FALSE(file.Read().exists);
}

TEST(SettingsFile, APathNearTheLimitStillSaves) {
  TempDir dir;
  // settings.json's own path is longer than the system takes; its directory's is not.
  fs::path deep = dir.path;
  // Each round adds a slash and at most 200 characters, which keeps a single name under the usual
  // limit of 255 bytes. The slash is not counted in the sum, so the path ends at PATH_MAX - 20 or
  // one more.
  while (deep.string().size() < PATH_MAX - 20)
    deep /= std::string(std::min<std::size_t>(200, PATH_MAX - 20 - deep.string().size()), 'd');
  engine::SettingsFile file(deep);
  ASSERT_EQ(WriteLocked(file, "{}\n"), "");
  EXPECT_EQ(file.Read().text, "{}\n");
}

TEST(SettingsFile, ExclusivelyKeepsAnotherRunOutUntilItsStepEnds) {
  TempDir dir;
  // Carries one byte from the child to say that it now holds the lock. Without it the parent could
  // get there first and prove nothing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::SettingsFile other(dir.path);
    other.Exclusively([&] {
      // Leaves by _exit so that the forked copy runs no destructors and does not go on with the
      // parent's tests.
      if (::write(ready[1], "x", 1) != 1) ::_exit(1);
      ::usleep(300 * 1000);
      // Written after the pause and still under the lock, so a parent that did not wait would find
      // it missing.
      std::ofstream(dir.path / "other-done") << "done";
      return std::string();
    });
    ::_exit(0);
  }
  char x;
  ASSERT_EQ(::read(ready[0], &x, 1), 1);
  engine::SettingsFile file(dir.path);  // its clean-up waits too
  bool otherWasDone = false;
  file.Exclusively([&] {
    otherWasDone = fs::exists(dir.path / "other-done");
    return std::string();
  });
  EXPECT_TRUE(otherWasDone);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A store saving as fast as it can, killed hundreds of times at random instants: every
// kill lands in some part of a save, and each leaves a whole text of one of the saves.
TEST(SettingsFile, AStoreKilledAtAnyInstantOfItsSavesLeavesOneWholeSave) {
  // Four writers run side by side, which makes 300 / 4 = 75 rounds.
  constexpr int kWriters = 4, kKills = 300;
  TempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> instant(0, 3000);  // microseconds
  // The highest number seen so far from each writer, kept across the rounds.
  std::vector<int> last(kWriters, 0);
  for (int round = 0; round < kKills / kWriters; ++round) {
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        engine::SettingsStore store(std::make_unique<engine::SettingsFile>(dir.path / std::to_string(w)));
        // Goes on from the stored number, so the values of one writer rise across all its
        // restarts. The loop has no end; the kill is what stops it.
        for (std::int32_t n = store.Read("n") + 1;; ++n) {
          store.Write("n", n);
          store.Write("mine", w);
          store.Flush();
        }
      }
      writers.push_back(child);
    }
    // The pauses add up along the list: the first writer gets up to 3 ms, the fourth up to 12 ms,
    // so the kills also reach later saves.
    for (pid_t child : writers) {
      ::usleep(static_cast<useconds_t>(instant(random)));
      ::kill(child, SIGKILL);
    }
    for (int w = 0; w < kWriters; ++w) {
      ::waitpid(writers[w], nullptr, 0);
      const fs::path data = dir.path / std::to_string(w);
      if (!fs::exists(data / "settings.json")) continue;  // killed before its first save
      const engine::ParsedSettings parsed = engine::ParseSettingsText(dir.Read(std::to_string(w) + "/settings.json"));
      ASSERT_EQ(parsed.problem, "") << "round " << round;
      // Both keys go into the same save, so a text with one of them would be a partial save.
      ASSERT_EQ(parsed.values.size(), 2u);
      // Equal is allowed, since a writer may die before it saves anything new, but a smaller
      // number would mean that a finished save was lost.
      EXPECT_GE(parsed.values.at("n"), last[w]);
      last[w] = parsed.values.at("n");
      int temporaries = 0;
      for (const auto& entry : fs::directory_iterator(data))
        temporaries += entry.path().filename().string().rfind("settings.json.tmp", 0) == 0;
      EXPECT_LE(temporaries, 1);  // the next opening removes it
    }
  }
  // Guards against an empty success: if no writer ever got as far as a save, the checks above
  // would all have been skipped.
  for (int w = 0; w < kWriters; ++w) EXPECT_GT(last[w], 0) << "writer " << w << " never saved";
}

// Sets the environment and the working directory for one test, and puts them back.
struct Surroundings {
  // Taken when the object is made, so it has to be declared before the test changes anything. An
  // unset variable is kept apart from an empty one and is unset again at the end.
  std::optional<std::string> home = Get("HOME"), xdg = Get("XDG_DATA_HOME");
  fs::path cwd = fs::current_path();
  ~Surroundings() {
    Put("HOME", home);
    Put("XDG_DATA_HOME", xdg);
    EXPECT_EQ(::chdir(cwd.c_str()), 0);
  }
  static std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    // Copies the text, because a later setenv may overwrite what getenv pointed to.
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
};

TEST(SettingsFile, TheDefaultDataDirectoryFollowsXdgThenHomeThenTheUserDatabase) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  // Copied at once: getpwuid hands out storage that its next call may overwrite, and the code
  // under test may make such a call.
  const fs::path fromDatabase = fs::path(user->pw_dir) / ".local/share/orchard";
  // An empty or relative value counts as unset, so the search moves on from XDG_DATA_HOME to HOME
  // and then to the user database.
  struct Case {
    std::optional<std::string> xdg, home;
    fs::path expected;
  } cases[] = {
      {"/x/data", "/h", "/x/data/orchard"},
      {"relative", "/h", "/h/.local/share/orchard"},  // only an absolute XDG_DATA_HOME counts
      {std::nullopt, "/h", "/h/.local/share/orchard"},
      {std::nullopt, std::nullopt, fromDatabase},
      {"", "", fromDatabase},
      {std::nullopt, "relative", fromDatabase},
  };
  TempDir dir;
  // Declared after the temporary directory and so destroyed before it, which puts the working
  // directory back before that directory's turn comes.
  Surroundings keep;
  // A working directory that is gone plays no part.
  fs::create_directory(dir.path / "gone");
  ASSERT_EQ(::chdir((dir.path / "gone").c_str()), 0);
  fs::remove(dir.path / "gone");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Surroundings::Put("XDG_DATA_HOME", c.xdg);
    Surroundings::Put("HOME", c.home);
    EXPECT_EQ(engine::DefaultDataDirectory(), c.expected);
  }
}

}  // namespace
