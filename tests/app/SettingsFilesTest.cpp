// The settings store as a player's machine can leave it: for each odd state of the data
// directory a whole game is played to its saved result. The game always exits 0, says at
// most one line, and nothing that was stored is lost.

#include <gtest/gtest.h>
#include <limits.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/SettingsFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;
using testing_support::GameSetup;
using testing_support::QuickDropGame;

// The quick game with seed 5 scores 486 without a win; this earlier record ranks below it.
// Its first key press also stores that the board's first-play hint was shown.
const std::string kEarlier = "{\n  \"Scene2x1guaCount\": 0,\n  \"Scene2x1score\": 100,\n  \"muted\": 1\n}\n";
// The game is counted in the board's statistics with it.
const std::string kAfter =
    "{\n  \"Scene2x1guaCount\": 0,\n  \"Scene2x1hintShown\": 1,\n  \"Scene2x1played\": 1,\n  "
    "\"Scene2x1recent.0\": 486,\n  \"Scene2x1recent.count\": 1,\n  \"Scene2x1score\": 486,\n  \"Scene2x1won\": 0,\n  "
    "\"muted\": 1\n}\n";
// Differs from kAfter only in lacking "muted", because no earlier store could be read. The NUL
// case expects it too.
const std::string kFirst =
    "{\n  \"Scene2x1guaCount\": 0,\n  \"Scene2x1hintShown\": 1,\n  \"Scene2x1played\": 1,\n  "
    "\"Scene2x1recent.0\": 486,\n  \"Scene2x1recent.count\": 1,\n  \"Scene2x1score\": 486,\n  \"Scene2x1won\": 0\n}\n";

// Follows links. A file that cannot be opened gives an empty string, so comparing it with a
// non-empty text fails the check.
std::string Slurp(const fs::path& file) {
  std::stringstream s;
  s << std::ifstream(file, std::ios::binary).rdbuf();
  return s.str();
}
// The temporary stream closes at the end of the statement, so the whole text is on its way to the
// file before a game starts.
void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// What a case leaves the game and what it checks afterwards.
struct Prepared {
  explicit Prepared(std::string directory, std::function<void()> checkAfter = {})
      : dataDir(std::move(directory)), check(std::move(checkAfter)) {}

  // Need not exist or be usable: several cases pass a path that is missing, a file or too long.
  std::string dataDir;
  std::function<void()> check;  // loses nothing: what was there is still there
  bool withoutFileRights = false;
};

struct Case {
  // Also part of the name of the case's temporary directory, so it must stay usable as a file
  // name.
  const char* name;
  // Builds the odd state below root. The check it returns runs after it has ended, so its lambdas
  // capture paths by value.
  std::function<Prepared(const fs::path& root)> prepare;
  const char* said;                  // in the one line; nullptr: nothing to say
  // With nullopt Play compares no store, and the case's own check has to show that nothing was
  // lost.
  std::optional<std::string> saved;  // what settings.json holds after the game, when it saves
};

// Runs one case in a fresh directory: prepare, play the game to its end, look at its exit code and
// messages, then at the files, and clean up.
void Play(const Case& c) {
  SCOPED_TRACE(c.name);
  const fs::path root = testing_support::TempDirectory(std::string("files-") + c.name);
  const Prepared p = c.prepare(root);
  GameSetup setup(QuickDropGame(p.dataDir));
  setup.withoutFileRights = p.withoutFileRights;
  GameProcess game(setup);
  EXPECT_EQ(game.Wait(), 0) << game.Err();
  const std::string err = game.Err();
  EXPECT_EQ(Lines(err), c.said ? 1 : 0) << err;
  if (c.said) {
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
  // Must come before the SettingsFile below is opened. Opening one clears leftover temporaries, as
  // SettingsCrash relies on, so a later check could not tell whether the game itself had removed
  // them.
  if (p.check) p.check();
  if (c.saved) {
    // Both sides are optional, so a store that gives no text fails the comparison as well.
    EXPECT_EQ(engine::SettingsFile(p.dataDir).Read().text, c.saved);
  }
  std::error_code ec;
  // Rights come back before the removal, since a case may have taken them away and an ordinary
  // user could not empty such a directory. Errors go to ec because some cases leave paths that
  // cannot be changed.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  // A directory gets its rights before the iterator steps into it. Links are skipped because
  // fs::permissions follows them and would change the target, or fail on a loop.
  for (const auto& entry : fs::recursive_directory_iterator(root, ec))
    if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

// A data directory holding the earlier record, and a check that it still does.
Prepared Earlier(const fs::path& dir) {
  fs::create_directories(dir);
  Put(dir / "settings.json", kEarlier);
  // Cases where the game does save must replace this check, as it demands the old record byte for
  // byte.
  return Prepared{dir.string(), [dir] { EXPECT_EQ(Slurp(dir / "settings.json"), kEarlier); }};
}

TEST(SettingsFiles, EveryOddStateOfTheDataDirectoryEndsWellAndLosesNothing) {
  const Case cases[] = {
      {"a sound store",
       [](const fs::path& root) {
         Prepared p = Earlier(root / "data");
         p.check = {};  // the new best replaces it
         return p;
       },
       nullptr, kAfter},
      {"no data directory yet", [](const fs::path& root) { return Prepared{(root / "new/orchard").string()}; }, nullptr,
       kFirst},
      {"a data directory that is a file",
       [](const fs::path& root) {
         Put(root / "data", kEarlier);
         return Prepared{(root / "data").string(), [root] { EXPECT_EQ(Slurp(root / "data"), kEarlier); }};
       },
       "Not a directory", std::nullopt},
      {"settings.json a link",
       [](const fs::path& root) {
         fs::create_directories(root / "data");
         Put(root / "elsewhere.json", kEarlier);
         // A relative target is resolved from the directory that holds the link, so this one
         // reaches elsewhere.json directly under root.
         fs::create_symlink("../elsewhere.json", root / "data/settings.json");
         return Prepared{(root / "data").string(), [root] {
                           // Two ways to lose data are covered: replacing the link by a plain file
                           // fails here, and writing through it fails on the next line.
                           EXPECT_TRUE(fs::is_symlink(root / "data/settings.json"));
                           EXPECT_EQ(Slurp(root / "elsewhere.json"), kEarlier);
                         }};
       },
       "symbolic link", std::nullopt},
      {"settings.json a link to itself",
       [](const fs::path& root) {
         fs::create_directories(root / "data");
         fs::create_symlink("settings.json", root / "data/settings.json");
         return Prepared{(root / "data").string(), [root] {
                           std::error_code ec;
                           // Reads the link's own text, since following it can only fail. An error
                           // gives an empty path, which does not match either.
                           EXPECT_EQ(fs::read_symlink(root / "data/settings.json", ec), "settings.json");
                         }};
       },
       "symbolic links", std::nullopt},
      {"settings.json a directory",
       [](const fs::path& root) {
         fs::create_directories(root / "data/settings.json");
         Put(root / "data/settings.json/inside", kEarlier);
         return Prepared{(root / "data").string(),
                         [root] { EXPECT_EQ(Slurp(root / "data/settings.json/inside"), kEarlier); }};
       },
       "not a regular file", std::nullopt},
      {"temporaries a killed run left: a link out, a file, a directory",
       [](const fs::path& root) {
         Prepared p = Earlier(root / "data");
         Put(root / "outside", "precious");
         // Clearing this must remove the link and leave its target alone, which the check on
         // "outside" proves.
         fs::create_symlink(root / "outside", root / "data/settings.json.tmp");
         Put(root / "data/settings.json.tmp-abc123", "{\"half");
         fs::create_directory(root / "data/settings.json.tmp-dir000");
         // Replaces the check from Earlier: 486 beats the stored 100, so the store is expected to
         // change to kAfter.
         p.check = [root] {
           EXPECT_EQ(Slurp(root / "outside"), "precious");
           for (const auto& entry : fs::directory_iterator(root / "data"))
             EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
         };
         return p;
       },
       nullptr, kAfter},
      {"a corrupt store beside a .corrupt that is a link loop",
       [](const fs::path& root) {
         fs::create_directories(root / "data");
         // The text breaks only after the score pair, so 5000 can still be read. It outranks 486
         // and stays as the score, while the game is counted with played 1 and recent.0 486.
         Put(root / "data/settings.json", "{ \"Scene2x1score\": 5000, oops");
         // The first name for the kept copy is taken by a link that leads nowhere, so the copy is
         // expected under .corrupt.1 and the link untouched.
         fs::create_symlink("settings.json.corrupt", root / "data/settings.json.corrupt");
         return Prepared{(root / "data").string(), [root] {
                           EXPECT_EQ(Slurp(root / "data/settings.json.corrupt.1"), "{ \"Scene2x1score\": 5000, oops");
                           EXPECT_TRUE(fs::is_symlink(root / "data/settings.json.corrupt"));
                         }};
       },
       // The record that still reads is kept: it ranks above this game's.
       "kept as",
       "{\n  \"Scene2x1hintShown\": 1,\n  \"Scene2x1played\": 1,\n  \"Scene2x1recent.0\": 486,\n  "
       "\"Scene2x1recent.count\": 1,\n  \"Scene2x1score\": 5000,\n  \"Scene2x1won\": 0\n}\n"},
      {"a NUL in the store",
       [](const fs::path& root) {
         fs::create_directories(root / "data");
         // The length is given because a plain C string would end at the first NUL. It counts 23
         // characters of JSON, the NUL, 4 of "tail" and the literal's own ending NUL: 29. Change
         // it here and in the check together with the text.
         Put(root / "data/settings.json", std::string("{\"Scene2x1score\": 5000}\0tail", 29));
         return Prepared{(root / "data").string(), [root] {
                           EXPECT_EQ(Slurp(root / "data/settings.json.corrupt"),
                                     std::string("{\"Scene2x1score\": 5000}\0tail", 29));
                         }};
       },
       "NUL", kFirst},
      {"a data directory near the path length limit",
       [](const fs::path& root) {
         fs::path deep = root;
         // Each step adds a slash and at most 200 letters, below the usual 255 limit for one name.
         // With PATH_MAX 4096 a path of 4000 grows by 1 + 76 to 4077. "/settings.json" then makes
         // 4091 and still fits, while a longer neighbour such as "/settings.json.tmp-abc123" would
         // make 4102.
         while (deep.string().size() < PATH_MAX - 20)
           deep /= std::string(std::min<std::size_t>(200, PATH_MAX - 20 - deep.string().size()), 'd');
         fs::create_directories(deep);
         return Prepared{deep.string()};
       },
       nullptr, kFirst},
      {"a data directory beyond the path length limit",
       [](const fs::path& root) { return Prepared{(root / std::string(PATH_MAX, 'd')).string()}; }, "too long",
       std::nullopt},
  };
  for (const Case& c : cases) Play(c);
}

// As root the game would read and write through any permission; it runs without that right.
TEST(SettingsFiles, PermissionsThatKeepTheGameOutAreSaidAndNothingIsWrittenOver) {
  if (!testing_support::CanDropFileRights()) GTEST_SKIP() << "root here cannot give up its file rights";
  const Case cases[] = {
      {"an unreadable store",
       [](const fs::path& root) {
         Prepared p = Earlier(root / "data");
         fs::permissions(root / "data/settings.json", fs::perms::none);
         // The init-capture copies the check from Earlier before the assignment overwrites it. The
         // file must be made readable again first, or Slurp would return an empty string for an
         // ordinary user.
         p.check = [root, check = p.check] {
           fs::permissions(root / "data/settings.json", fs::perms::owner_read);
           check();
         };
         p.withoutFileRights = true;
         return p;
       },
       "Permission denied", std::nullopt},
      {"an unwritable data directory",
       [](const fs::path& root) {
         Prepared p = Earlier(root / "data");
         // Without the write right the store can still be read, but no file can be created or
         // renamed beside it, so it is the save that fails.
         fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
         p.withoutFileRights = true;
         return p;
       },
       "Permission denied", std::nullopt},
  };
  for (const Case& c : cases) Play(c);
}

// The store has no hint flag yet, so the game tries to save twice, at its first key press and at
// its result, and still may say only one line.
TEST(SettingsFiles, AFullDiskIsSaidOnceAndTheStoreStaysAsItWas) {
  const fs::path root = testing_support::TempDirectory("files-full-disk");
  // A small file system of our own, seen by this test and the games it starts only.
  if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "): no full disk to test";
  // Comes after the mount, which hides whatever root held before, and before the filler, while
  // there is still room for the store.
  Prepared p = Earlier(root / "data");
  {
    std::ofstream filler(root / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Writes blocks until one fails. The file stays after the stream closes, so the space remains
    // taken while the game runs.
    while (filler.write(block.data(), block.size())) {
    }
  }
  GameProcess game(GameSetup(QuickDropGame(p.dataDir)));
  EXPECT_EQ(game.Wait(), 0);
  const std::string err = game.Err();
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("No space left"), std::string::npos) << err;
  p.check();
  // A save that ran out of space must not leave its partial temporary behind.
  for (const auto& entry : fs::directory_iterator(root / "data"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  ::umount2(root.c_str(), MNT_DETACH);
  // Works only once the tmpfs is detached, as a mount point cannot be removed.
  fs::remove_all(root);
}

// Each setting below closes one way to find a place for the store: the argument, the environment,
// the working directory and the user database.
TEST(SettingsFiles, WithoutHomeXdgOrAWorkingDirectoryTheGamePlaysWithoutSaving) {
  if (::getuid() != 0 || !testing_support::CanDropFileRights())
    GTEST_SKIP() << "needs root, to run as a user the user database does not know";
  const fs::path root = testing_support::TempDirectory("files-no-home");
  fs::create_directory(root / "gone");
  GameSetup setup(QuickDropGame(""));
  // Relies on QuickDropGame putting --data-dir and its value last; arguments added after them
  // would be cut instead.
  setup.args.resize(setup.args.size() - 2);  // no --data-dir
  setup.unsetEnvironment = {"HOME", "XDG_DATA_HOME"};
  setup.workingDirectory = (root / "gone").string();
  setup.removeWorkingDirectory = true;
  setup.asUnknownUser = true;
  GameProcess game(setup);
  EXPECT_EQ(game.Wait(), 0);
  const std::string err = game.Err();
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("no data directory"), std::string::npos) << err;
  fs::remove_all(root);
}

}  // namespace
