/*
 * Checks the file that keeps a running game's journal: how it is begun, appended to, removed, set
 * aside and locked. Contents are read back both through JournalFile and straight from disk, so a
 * wrong write cannot be hidden by an equally wrong read. The order matters: Begin comes before
 * Append, and after Remove an Append fails until the journal is begun again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/JournalFile.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::JournalFile;

// Reads the path directly and follows links, which lets the link test look at the target itself.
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
  // A second Begin replaces what the first wrote; nothing of "old" may remain in the Load below.
  ASSERT_TRUE(file.Begin("header\n"));
  ASSERT_TRUE(file.Append("at 1 down 2 3 0\n"));
  EXPECT_EQ(file.Load(), "header\nat 1 down 2 3 0\n");
  // Only the owner may read or write the journal, mode 0600.
  EXPECT_EQ(fs::status(dir / "journal").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  file.Remove();
  EXPECT_EQ(file.Load(), std::nullopt);
  EXPECT_FALSE(file.Append("late\n"));
  // No temporary file left behind; the lock stays, as the settings' does.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists(dir / "journal.lock"));
}

TEST(JournalFile, SetAsideTakesTheFirstFreeNumberAndOverwritesNothing) {
  const fs::path dir = testing_support::TempDirectory("journal-aside");
  // Number 1 is taken, so the journal must move to 2 and leave the earlier file as it was.
  std::ofstream(dir / "journal.1.rejected") << "earlier";
  JournalFile file(dir / "journal");
  ASSERT_TRUE(file.Begin("second\n"));
  EXPECT_EQ(file.SetAside(), "journal.2.rejected");
  EXPECT_EQ(Slurp(dir / "journal.1.rejected"), "earlier");
  EXPECT_EQ(Slurp(dir / "journal.2.rejected"), "second\n");
  EXPECT_EQ(file.Load(), std::nullopt);
}

TEST(JournalFile, ALinkInItsPlaceIsNeverFollowed) {
  const fs::path dir = testing_support::TempDirectory("journal-link");
  std::ofstream(dir / "target") << "precious";
  fs::create_symlink(dir / "target", dir / "journal");
  // The link at journal.new covers the case where new contents are first written under that name:
  // writing through it would destroy the target.
  fs::create_symlink(dir / "target", dir / "journal.new");
  JournalFile file(dir / "journal");
  EXPECT_EQ(file.Load(), "");  // there is something, and it is no journal
  ASSERT_TRUE(file.Begin("header\n"));
  ASSERT_TRUE(file.Append("more\n"));
  EXPECT_EQ(Slurp(dir / "target"), "precious");
  EXPECT_FALSE(fs::is_symlink(dir / "journal"));
  EXPECT_EQ(Slurp(dir / "journal"), "header\nmore\n");
}

TEST(JournalFile, OneGameAtATimeKeepsIt) {
  const fs::path dir = testing_support::TempDirectory("journal-lock");
  JournalFile first(dir / "journal");
  ASSERT_TRUE(first.Begin("first\n"));
  {
    // The inner scope ends the second object while the first still holds the journal. The Append
    // after it shows that neither the refused calls nor the destructor took the file or the lock
    // away.
    JournalFile second(dir / "journal");
    EXPECT_EQ(second.Load(), std::nullopt);  // a live game, not one to resume
    EXPECT_FALSE(second.Begin("second\n"));
    second.Remove();
    EXPECT_EQ(second.SetAside(), "");
  }
  EXPECT_EQ(Slurp(dir / "journal"), "first\n");
  EXPECT_TRUE(first.Append("more\n"));
  // The static Read works while the first object is still alive and holding the journal.
  EXPECT_EQ(JournalFile::Read(dir / "journal"), "first\nmore\n");
}

}  // namespace
