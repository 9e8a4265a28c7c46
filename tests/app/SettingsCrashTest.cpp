// A game killed at any instant around its best-record write leaves settings.json as it was
// or as the save made it, never half-written, and no temporary file piles up.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/SettingsFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::GameProcess;
using testing_support::GameSetup;
using testing_support::QuickDropGame;

constexpr int kDirectories = 8;  // games running at once, one per data directory
constexpr int kRounds = 25;
constexpr int kFrames = 1760;  // seed 5 saves its result about frame 1700

// The board's first-play hint counts as shown, so the record's is the one save of a game.
const std::string kOld =
    "{\n  \"Scene2x1guaCount\": 0,\n  \"Scene2x1hintShown\": 1,\n  \"Scene2x1score\": 100,\n  \"muted\": 1\n}\n";
// The game's statistics are saved with its record, in the same write.
const std::string kNew =
    "{\n  \"Scene2x1guaCount\": 0,\n  \"Scene2x1hintShown\": 1,\n  \"Scene2x1played\": 1,\n  "
    "\"Scene2x1recent.0\": 486,\n  \"Scene2x1recent.count\": 1,\n  \"Scene2x1score\": 486,\n  \"Scene2x1won\": 0,\n  "
    "\"muted\": 1\n}\n";

int Temporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    n += entry.path().filename().string().rfind("settings.json.tmp", 0) == 0;
  return n;
}

// Puts the old store back the way a save would, leaving any temporary where it is.
void Reset(const fs::path& dir) {
  std::ofstream(dir / "reset") << kOld;
  fs::rename(dir / "reset", dir / "settings.json");
}

// How long a game takes to its end while as many others run beside it as in the test.
Clock::duration WholeRun(const std::vector<fs::path>& dirs) {
  std::vector<Clock::duration> runs;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::unique_ptr<GameProcess>> games;
    const auto start = Clock::now();
    for (const fs::path& dir : dirs) {
      Reset(dir);
      games.push_back(std::make_unique<GameProcess>(GameSetup(QuickDropGame(dir.string(), "Scene2x1", 5, kFrames))));
    }
    for (std::size_t ended = 0; ended < games.size(); std::this_thread::sleep_for(std::chrono::microseconds(200)))
      for (auto& game : games)
        if (game && game->Ended()) {
          runs.push_back(Clock::now() - start);
          EXPECT_EQ(game->Wait(), 0) << game->Err();
          game.reset();
          ++ended;
        }
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

TEST(SettingsCrash, KilledAroundItsSaveTheStoreIsTheOldOrTheNewAndNoTemporaryPilesUp) {
  const fs::path root = testing_support::TempDirectory("crash");
  std::vector<fs::path> dirs;
  for (int d = 0; d < kDirectories; ++d) fs::create_directories(dirs.emplace_back(root / std::to_string(d)));
  // Kill instants spread from well before the save to past the end of a run, in a span
  // that follows the machine's load: a round all before or all after the save moves it.
  double span = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(WholeRun(dirs)).count());
  ASSERT_EQ(engine::SettingsFile(dirs[0]).Read().text, kNew);
  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> instant(0.4, 1.05);
  int old = 0, saved = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<GameProcess>> games;
    std::vector<std::pair<Clock::time_point, std::size_t>> kills;
    for (const fs::path& dir : dirs) {
      Reset(dir);
      games.push_back(std::make_unique<GameProcess>(GameSetup(QuickDropGame(dir.string(), "Scene2x1", 5, kFrames))));
      kills.emplace_back(Clock::now() + std::chrono::microseconds(static_cast<long>(span * instant(random))),
                         games.size() - 1);
    }
    std::sort(kills.begin(), kills.end());
    for (const auto& [when, g] : kills) {
      std::this_thread::sleep_until(when);
      games[g]->Kill();
    }
    int roundOld = 0;
    for (std::size_t g = 0; g < games.size(); ++g) {
      games[g]->Wait();
      const auto text = engine::SettingsFile(dirs[g]).Read().text;
      ASSERT_TRUE(text == kOld || text == kNew) << "round " << round << ": " << text.value_or("(none)");
      roundOld += text == kOld;
      EXPECT_LE(Temporaries(dirs[g]), 1) << dirs[g];  // the next start removes it
    }
    old += roundOld;
    saved += kDirectories - roundOld;
    if (roundOld == 0) span *= 0.8;
    if (roundOld == kDirectories) span *= 1.25;
  }
  for (const fs::path& dir : dirs) {
    engine::SettingsFile opened(dir);
    EXPECT_EQ(Temporaries(dir), 0) << dir;
  }
  std::printf("%d kills before the save was complete, %d after\n", old, saved);
  // Without kills on both sides of the write the test would prove nothing.
  EXPECT_GT(old, 0);
  EXPECT_GT(saved, 0);
  fs::remove_all(root);
}

}  // namespace
