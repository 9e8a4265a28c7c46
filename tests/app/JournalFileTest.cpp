/*
 * Drives JournalFile directly on scratch directories, through its life from Begin and Append to
 * Remove or SetAside, and checks the disk after it. The tests also hold it to what it must leave
 * alone: a player's files, earlier rejected journals, links, directories and FIFOs, and a journal
 * that another JournalFile is keeping.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/JournalFile.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::JournalFile;

// Reads around JournalFile, so its locking and file checks play no part. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JournalFile, BeginsAfreshGrowsAndGoesAway) {
  const fs::path dir = testing_support::TempDirectory("journal-file");
  JournalFile file(dir / "journal");
  EXPECT_EQ(file.Load(), std::nullopt);
  ASSERT_TRUE(file.Begin("old\n"));
  // A second Begin replaces the text, so "old" must be absent from the Load below.
  ASSERT_TRUE(file.Begin("header\n"));
  ASSERT_TRUE(file.Append("at 1 down 2 3 0\n"));
  EXPECT_EQ(file.Load(), "header\nat 1 down 2 3 0\n");
  // Exactly 0600: the journal is readable and writable by its owner alone.
  EXPECT_EQ(fs::status(dir / "journal").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  file.Remove();
  EXPECT_EQ(file.Load(), std::nullopt);
  // Append does not bring a removed journal back; a new one takes a Begin.
  EXPECT_FALSE(file.Append("late\n"));
  // No temporary file left behind; the lock stays, as the settings' does.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists(dir / "journal.lock"));
}

TEST(JournalFile, NewFilesAStopLeftAreRemovedOnlyBesideTheGamesOwnJournal) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "the data directory's journal" : "a journal the player named");
    const fs::path dir = testing_support::TempDirectory(own ? "journal-stale-own" : "journal-stale-named");
    std::ofstream(dir / "journal.new-abc123") << "half";
    // The suffix abc123 has six characters, as many as mkstemp fills in, while notours has seven.
    // This file must survive in both rounds, the other only when the journal is not the game's
    // own.
    std::ofstream(dir / "journal.new-notours") << "the player's";
    JournalFile file(dir / "journal", own);
    ASSERT_TRUE(file.Begin("header\n"));
    EXPECT_EQ(fs::exists(dir / "journal.new-abc123"), !own);
    EXPECT_EQ(Slurp(dir / "journal.new-notours"), "the player's");
  }
}

TEST(JournalFile, SetAsideTakesTheFirstFreeNumberAndOverwritesNothing) {
  const fs::path dir = testing_support::TempDirectory("journal-aside");
  std::ofstream(dir / "journal.1.rejected") << "earlier";
  JournalFile file(dir / "journal");
  ASSERT_TRUE(file.Begin("second\n"));
  // Number 1 is taken, so the journal moves to 2. The result is the bare file name, without its
  // directory.
  EXPECT_EQ(file.SetAside(), "journal.2.rejected");
  EXPECT_EQ(Slurp(dir / "journal.1.rejected"), "earlier");
  EXPECT_EQ(Slurp(dir / "journal.2.rejected"), "second\n");
  EXPECT_EQ(file.Load(), std::nullopt);
}

TEST(JournalFile, WhatIsNoFileInItsPlaceIsNeverFollowedNorMoved) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> make;
    const char* said;
  } cases[] = {
      {"a link", [](const fs::path& dir) { fs::create_symlink(dir / "target", dir / "journal"); },
       "is a symbolic link"},
      {"a directory", [](const fs::path& dir) { fs::create_directory(dir / "journal"); }, "is a directory"},
      {"a FIFO", [](const fs::path& dir) { ::mkfifo((dir / "journal").c_str(), 0600); }, "is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = testing_support::TempDirectory(std::string("journal-odd-") + c.what);
    std::ofstream(dir / "target") << "precious";
    // A link waits at the plain name journal.new as well: a Begin that wrote its new file through
    // it would overwrite "precious".
    fs::create_symlink(dir / "target", dir / "journal.new");
    c.make(dir);
    // symlink_status looks at the link itself; status would follow it and report the target's
    // type.
    const auto kind = fs::symlink_status(dir / "journal").type();
    JournalFile file(dir / "journal");
    testing::internal::CaptureStderr();
    // An ordinary open of a FIFO for reading blocks until a writer comes, so a Load that tried it
    // would hang the test here.
    EXPECT_EQ(file.Load(), std::nullopt);
    EXPECT_FALSE(file.Begin("header\n"));
    EXPECT_EQ(file.SetAside(), "");
    file.Remove();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    // Four calls meet the same obstacle, yet it is reported once, not once for each call.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(fs::symlink_status(dir / "journal").type(), kind);
    EXPECT_EQ(Slurp(dir / "target"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "journal.new"));
  }
}

TEST(JournalFile, OneGameAtATimeKeepsIt) {
  const fs::path dir = testing_support::TempDirectory("journal-lock");
  JournalFile first(dir / "journal");
  ASSERT_TRUE(first.Begin("first\n"));
  {
    JournalFile second(dir / "journal");
    EXPECT_EQ(second.Load(), std::nullopt);  // a live game, not one to resume
    EXPECT_FALSE(second.Begin("second\n"));
    // Remove returns nothing to check; that it left the first game's journal alone shows in the
    // Slurp after this block.
    second.Remove();
    EXPECT_EQ(second.SetAside(), "");
  }
  EXPECT_EQ(Slurp(dir / "journal"), "first\n");
  // The second object is destroyed by now, and the first must still be able to write: the end of a
  // refused game does not take the journal from its keeper.
  EXPECT_TRUE(first.Append("more\n"));
  // The static Read returns the text even while first still holds the journal, where Load on a
  // second object gave nothing.
  EXPECT_EQ(JournalFile::Read(dir / "journal"), "first\nmore\n");
}

}  // namespace
