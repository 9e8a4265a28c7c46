// Games that share one data directory and save at the same moment keep each other's
// records: a window and a headless run, or two windows, on one player's machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;
using testing_support::GameSetup;
using testing_support::QuickDropGame;

constexpr int kPairs = 24;
constexpr int kPairsAtOnce = 6;

struct Player {
  const char* scene;
  int seed;
};

// Plays every pair in a data directory of its own, several pairs at once; the stored objects.
std::vector<engine::SettingsValues> PlayPairs(const std::string& name, Player first, Player second) {
  const fs::path root = testing_support::TempDirectory(name);
  std::vector<engine::SettingsValues> stored;
  for (int start = 0; start < kPairs; start += kPairsAtOnce) {
    std::vector<std::unique_ptr<GameProcess>> games;
    for (int pair = start; pair < start + kPairsAtOnce; ++pair) {
      const std::string dir = (root / std::to_string(pair)).string();
      fs::create_directories(dir);
      std::ofstream(dir + "/settings.json") << "{\"muted\": 1}";
      for (const Player& p : {first, second})
        games.push_back(std::make_unique<GameProcess>(GameSetup(QuickDropGame(dir, p.scene, p.seed))));
    }
    for (auto& game : games) {
      EXPECT_EQ(game->Wait(), 0);
      EXPECT_EQ(game->Err(), "");  // no false "cannot save"
    }
    for (int pair = start; pair < start + kPairsAtOnce; ++pair) {
      const auto text = engine::SettingsFile(root / std::to_string(pair)).Read().text;
      const engine::ParsedSettings parsed = engine::ParseSettingsText(text.value_or(""));
      EXPECT_EQ(parsed.problem, "") << pair;
      stored.push_back(parsed.values);
    }
  }
  fs::remove_all(root);
  return stored;
}

TEST(SettingsConcurrency, PairsOfGamesOnDifferentBoardsFinishingTogetherKeepBothRecords) {
  // One seed plays both drop boards alike: the two games end on the same frame. Their first
  // key presses also store, at the same moment, that each board's first-play hint was shown.
  engine::SettingsValues expected = {{"Scene1x1guaCount", 0},
                                     {"Scene1x1hintShown", 1},
                                     {"Scene1x1score", 486},
                                     {"Scene2x1guaCount", 0},
                                     {"Scene2x1hintShown", 1},
                                     {"Scene2x1score", 486},
                                     {"muted", 1}};
  for (const char* board : {"Scene1x1", "Scene2x1"})  // and each game counted in its board's statistics
    for (const auto& [key, value] :
         engine::SettingsValues{{"played", 1}, {"won", 0}, {"recent.0", 486}, {"recent.count", 1}})
      expected[board + key] = value;
  for (const engine::SettingsValues& values : PlayPairs("pairs-two-boards", {"Scene2x1", 5}, {"Scene1x1", 5}))
    EXPECT_EQ(values, expected);
}

TEST(SettingsConcurrency, PairsOfGamesOnOneBoardKeepTheBetterRecordWhicheverSavesLast) {
  // Seed 3 scores 626 and seed 1 scores 456; their results screens save a few frames apart.
  // Both games count, whichever saves last, each score kept in a place of its own.
  const engine::SettingsValues expected = {
      {"Scene2x1guaCount", 0}, {"Scene2x1hintShown", 1}, {"Scene2x1played", 2}, {"Scene2x1recent.count", 2},
      {"Scene2x1score", 626},  {"Scene2x1won", 0},       {"muted", 1}};
  for (engine::SettingsValues values : PlayPairs("pairs-one-board", {"Scene2x1", 3}, {"Scene2x1", 1})) {
    const std::multiset<std::int32_t> scores = {values["Scene2x1recent.0"], values["Scene2x1recent.1"]};
    EXPECT_EQ(scores, (std::multiset<std::int32_t>{456, 626}));
    values.erase("Scene2x1recent.0");
    values.erase("Scene2x1recent.1");
    EXPECT_EQ(values, expected);
  }
}

}  // namespace
