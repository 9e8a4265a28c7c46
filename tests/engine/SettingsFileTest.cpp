#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("orchard-settings-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(path);
  }
  void Write(const std::string& text) const { std::ofstream(path / "settings.json") << text; }
  std::string Read(const std::string& name = "settings.json") const {
    std::stringstream s;
    s << std::ifstream(path / name).rdbuf();
    return s.str();
  }
};

TEST(SettingsStore, RoundTripsAcrossARestart) {
  TempDir dir;
  {
    engine::SettingsStore store(std::make_unique<engine::SettingsFile>(dir.path));
    EXPECT_FALSE(store.Has("Scene6x1score"));
    EXPECT_EQ(store.Read("Scene6x1score"), 0);
    store.Write("Scene6x1score", 2048);
    store.Write("Scene6x1guaCount", -3);
    ASSERT_TRUE(store.Flush());
  }
  engine::SettingsStore again(std::make_unique<engine::SettingsFile>(dir.path));
  EXPECT_TRUE(again.Has("Scene6x1score"));
  EXPECT_EQ(again.Read("Scene6x1score"), 2048);
  EXPECT_EQ(again.Read("Scene6x1guaCount"), -3);
  EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));
}

TEST(SettingsStore, BadFilesAreSetAsideWithOneMessageAndReadableKeysKept) {
  struct Case {
    const char* text;
    const char* problem;  // in the message
    bool keepsGood;       // the well-formed key survives
  } cases[] = {
      {"{ not json", "not valid JSON", false},
      {"[1, 2]", "not a JSON object", false},
      {R"({"good": 5, "bad": "five"})", "\"bad\"", true},
      {R"({"good": 5, "bad": 1.5})", "\"bad\"", true},
      {R"({"good": 5, "bad": 4294967296})", "\"bad\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    dir.Write(c.text);
    testing::internal::CaptureStderr();
    engine::SettingsStore store(std::make_unique<engine::SettingsFile>(dir.path));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.problem), std::string::npos) << err;
    EXPECT_NE(err.find("settings.json.corrupt"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(dir.Read("settings.json.corrupt"), c.text);
    EXPECT_FALSE(store.Has("bad"));
    EXPECT_EQ(store.Has("good"), c.keepsGood);
  }
}

TEST(SettingsStore, AnEarlierCorruptCopyIsNeverOverwritten) {
  TempDir dir;
  std::ofstream(dir.path / "settings.json.corrupt") << "first";
  dir.Write("second{");
  testing::internal::CaptureStderr();
  engine::SettingsStore store(std::make_unique<engine::SettingsFile>(dir.path));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir.Read("settings.json.corrupt"), "first");
  EXPECT_EQ(dir.Read("settings.json.corrupt.1"), "second{");
}

TEST(SettingsStore, FlushReplacesTheFileWholeByRename) {
  TempDir dir;
  dir.Write(R"({"a": 1})");
  engine::SettingsStore store(std::make_unique<engine::SettingsFile>(dir.path));
  struct stat oldInode {};
  ::stat((dir.path / "settings.json").c_str(), &oldInode);
  store.Write("b", 2);
  ASSERT_TRUE(store.Flush());
  struct stat newInode {};
  ::stat((dir.path / "settings.json").c_str(), &newInode);
  EXPECT_NE(oldInode.st_ino, newInode.st_ino);  // a new file renamed over the old one, never rewritten in place
  engine::SettingsStore again(std::make_unique<engine::SettingsFile>(dir.path));
  EXPECT_EQ(again.Read("a"), 1);
  EXPECT_EQ(again.Read("b"), 2);
}

TEST(SettingsStore, AStoreThatCannotBeWrittenFailsWithOneLineNamingTheDirectory) {
  TempDir dir;
  std::ofstream(dir.path / "blocker") << "a file where the data directory should be";
  const fs::path unusable = dir.path / "blocker" / "orchard";
  engine::SettingsStore store(std::make_unique<engine::SettingsFile>(unusable));
  store.Write("a", 99);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.Flush());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(unusable.string()), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(store.Read("a"), 99);  // the game goes on with what it has
}

}  // namespace
