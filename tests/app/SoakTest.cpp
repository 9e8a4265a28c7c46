// Each mode scene played for a long time by random fingers, its trace checked frame by
// frame for what the rules promise: grid values on the ladder, no gaps in the drop board's
// columns, at most one falling fruit, busy counters never negative, and a score that never
// falls within a game. ORCHARD_SOAK_FRAMES sets the frames per scene (default 50000);
// ORCHARD_SOAK_SEED replays the fingers and the game of a failed run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kWidth = 1080, kHeight = 1920;

long EnvironmentNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Swipes, taps, held keys and a second finger at random moments; now and then Escape.
std::string RandomFingers(std::mt19937_64& random, long frames) {
  std::uniform_int_distribution<int> gap(1, 40), x(0, kWidth - 1), y(0, kHeight - 1), kind(0, 99), steps(1, 6),
      reach(-600, 600);
  const char* keys[] = {"Left", "Right", "Up", "Down"};
  std::ostringstream script;
  for (long f = gap(random); f + 10 < frames; f += gap(random)) {
    const int k = kind(random);
    if (k < 55) {  // a swipe, with the second finger a tenth of the time
      const int pointer = kind(random) < 10 ? 1 : 0;
      int px = x(random), py = y(random);
      const int dx = reach(random), dy = reach(random), n = steps(random);
      script << "at " << f << " down " << px << ' ' << py << ' ' << pointer << '\n';
      for (int s = 1; s <= n; ++s)
        script << "at " << f + s << " drag " << px + dx * s / n << ' ' << py + dy * s / n << ' ' << pointer << '\n';
      script << "at " << f + n + 1 << " up " << px + dx << ' ' << py + dy << ' ' << pointer << '\n';
      f += n + 1;
    } else if (k < 80) {  // a tap, which now and then hits a button
      const int px = x(random), py = y(random);
      script << "at " << f << " down " << px << ' ' << py << "\nat " << f + 1 << " up " << px << ' ' << py << '\n';
      ++f;
    } else if (k < 90) {
      script << "at " << f << " key " << keys[kind(random) % 4] << '\n';
    } else if (k < 99) {
      const char* key = keys[kind(random) % 4];
      const int held = steps(random) * 5;
      script << "at " << f << " keydown " << key << "\nat " << f + held << " keyup " << key << '\n';
      f += held;
    } else {
      script << "at " << f << " key Escape\n";
    }
  }
  return script.str();
}

bool OnLadder(long value, long top) {
  value = std::labs(value);
  for (long rung = 1; rung <= top; rung *= 2)
    if (value == rung) return true;
  return false;
}

// What the rules promise of one frame; empty when all holds.
std::string BrokenPromise(const json& frame) {
  if (frame.contains("turn")) {
    const json& turn = frame["turn"];
    for (const char* grid : {"map", "mapCopy"})
      for (const json& column : turn[grid])
        for (const json& cell : column)
          if (cell.get<long>() != 0 && !OnLadder(cell.get<long>(), 2048))
            return std::string(grid) + " holds " + cell.dump() + ", not on the ladder";
    if (turn["isMove"].get<long>() < 0 || turn["isMerge"].get<long>() < 0) return "a busy counter below 0";
  }
  if (frame.contains("drop")) {
    const json& drop = frame["drop"];
    for (const json& column : drop["map"]) {
      bool emptyBelow = false;
      for (const json& cell : column) {
        const long value = cell.get<long>();
        if (value != 0 && !OnLadder(value, 4096)) return "the drop map holds " + cell.dump() + ", not on the ladder";
        if (value != 0 && emptyBelow) return "a gap in the drop column " + column.dump();
        emptyBelow = emptyBelow || value == 0;
      }
    }
    if (drop["falling"].size() > 1) return "more than one falling fruit: " + drop["falling"].dump();
  }
  return {};
}

class Soak : public testing::TestWithParam<const char*> {};

TEST_P(Soak, RandomFingersNeverBreakTheRules) {
  const long frames = EnvironmentNumber("ORCHARD_SOAK_FRAMES", 50000);
  const auto seed = static_cast<std::uint64_t>(EnvironmentNumber("ORCHARD_SOAK_SEED", std::random_device{}()));
  SCOPED_TRACE("replay with ORCHARD_SOAK_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);
  const fs::path dir = testing_support::TempDirectory(std::string("soak-") + GetParam());
  std::ofstream(dir / "fingers.txt") << RandomFingers(random, frames);

  testing_support::GameSetup setup({"--headless", "--scene", GetParam(), "--frames", std::to_string(frames), "--seed",
                                    std::to_string(seed), "--input", (dir / "fingers.txt").string(), "--trace",
                                    (dir / "trace.jsonl").string(), "--data-dir", (dir / "data").string()});
  testing_support::GameProcess game(setup);
  ASSERT_EQ(game.Wait(), 0) << game.Err();

  std::ifstream trace(dir / "trace.jsonl");
  long traced = 0, lastScore = 0, inPlay = 0, games = 0, best = 0;
  std::string playing;  // the mode scene whose game goes on, until a load ends it
  for (std::string line; std::getline(trace, line); ++traced) {
    const json frame = json::parse(line);
    const std::string broken = BrokenPromise(frame);
    ASSERT_EQ(broken, "") << "frame " << frame["frame"];
    if (frame.contains("score")) {
      const long score = frame["score"].get<long>();
      if (playing == frame["scene"]) {
        ASSERT_GE(score, lastScore) << "the score fell in frame " << frame["frame"];
      }
      games += playing != frame["scene"];
      playing = frame["scene"].get<std::string>();
      lastScore = score;
      best = std::max(best, score);
      ++inPlay;
    }
    if (!frame["loads"].empty()) playing.clear();  // the next frame is a new scene, or a new game
  }
  EXPECT_EQ(traced, frames);
  std::printf("%s: %ld frames, %ld of them in %ld games, best score %ld\n", GetParam(), traced, inPlay, games, best);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ModeScenes, Soak, testing::Values("Scene2x1", "Scene6x1", "Scene6x2", "Scene1x1", "Scene3x1"));

}  // namespace
