// The real drop scenes, played headless by the game's own executable and read through the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunOrchard.h"

namespace {

// The trace of a headless run of `scene`, with `input` as its input script.
std::vector<nlohmann::json> PlayHeadless(const std::string& scene, int frames, int seed,
                                         const std::string& input = "") {
  // The input script goes in and the trace comes out through the standard streams. The status
  // check is an EXPECT because ASSERT cannot be used in a function that returns a value, so
  // callers check the trace's length before indexing it.
  const testing_support::RunResult run = testing_support::RunOrchard(
      {"--headless", "--frames", std::to_string(frames), "--scene", scene, "--seed", std::to_string(seed), "--input",
       "-", "--trace", "-", "--data-dir", testing_support::TempDirectory("drop-scenes")},
      input);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.Frames();
}

// A power of two has a single bit set, so v & (v - 1) is 0: 64 & 63 gives 0, but 96 & 95 gives 64.
// The range check keeps out 0, which would pass the bit test.
bool IsFruitValue(int v) { return v >= 1 && v <= 4096 && (v & (v - 1)) == 0; }

TEST(DropScenes, TheFirstFruitArrivesAfterHalfASecondFromTheSceneDistribution) {
  struct Case {
    const char* scene;
    int minValue, maxValue;
  };
  const Case cases[] = {
      {"Scene2x1", 1, 64},      // the menu's drop board
      {"Scene1x1", 1, 64},      // the first skin
      {"Scene3x1", 128, 1024},  // the large-value board
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::vector<nlohmann::json> trace = PlayHeadless(c.scene, 40, 11);
    ASSERT_EQ(trace.size(), 40u);
    // Frames 0 to 29 are the half second of waiting, at 60 frames a second; the fruit must show in
    // frame 30.
    for (int f = 0; f < 30; ++f) {
      const nlohmann::json& drop = trace[f].at("drop");
      EXPECT_TRUE(drop.at("falling").empty()) << "frame " << f;
      EXPECT_EQ(drop.at("danger"), false);
      EXPECT_EQ(drop.at("countdown"), 0.0);
      ASSERT_EQ(drop.at("map").size(), 6u);
      for (const nlohmann::json& column : drop.at("map")) EXPECT_EQ(column, nlohmann::json(std::vector<int>(10, 0)));
    }
    const nlohmann::json& falling = trace[30].at("drop").at("falling");
    ASSERT_EQ(falling.size(), 1u);
    const int value = falling[0].at("value");
    EXPECT_GE(value, c.minValue);
    EXPECT_LE(value, c.maxValue);
    const float x = falling[0].at("x"), y = falling[0].at("y");
    EXPECT_EQ(x, std::round(x));
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 5);
    EXPECT_FLOAT_EQ(y, 9.2f);
  }
}

// The keys come just after the fruit appears in frame 30. Right moves it one column, capped at the
// last: from 2 to 3, but from 5 it stays at 5. The board is still empty, so the fruit has to end
// in row 0.
TEST(DropScenes, TheStickSteersTheFirstFruitAndDropsItFast) {
  const std::vector<nlohmann::json> trace = PlayHeadless("Scene2x1", 120, 11, "at 32 key Right\nat 34 key Down\n");
  ASSERT_EQ(trace.size(), 120u);
  const nlohmann::json& first = trace[30].at("drop").at("falling").at(0);
  const int column = std::min(static_cast<int>(first.at("x").get<float>()) + 1, 5);
  EXPECT_EQ(trace[36].at("drop").at("falling").at(0).at("x"), column);
  // Unhurried, a fruit takes about six seconds to fall; this one is down within one.
  EXPECT_EQ(trace[90].at("drop").at("map").at(column).at(0), first.at("value"));
}

TEST(DropScenes, OnlyTheFirstFruitOfTheLargeValueBoardIsLarge) {
  const std::vector<nlohmann::json> trace = PlayHeadless("Scene3x1", 1500, 2);
  std::vector<int> spawned;  // values of the fruits that appeared at the top, in order
  bool atTop = false;
  // A fruit stays at the top for many frames while it grows in, so it is counted only on the frame
  // where top turns from false to true. Without atTop one fruit would be listed again and again.
  for (const nlohmann::json& frame : trace) {
    const nlohmann::json& falling = frame.at("drop").at("falling");
    const bool top = falling.size() == 1 && std::abs(falling[0].at("y").get<float>() - 9.2f) < 1e-4f;
    if (top && !atTop) spawned.push_back(falling[0].at("value"));
    atTop = top;
  }
  ASSERT_GE(spawned.size(), 3u);
  EXPECT_GE(spawned[0], 128);
  for (std::size_t i = 1; i < spawned.size(); ++i) EXPECT_LE(spawned[i], 64) << "fruit " << i;
}

TEST(DropScenes, UnsteeredPlayStacksFruitsThatStayOnTheLadder) {
  const std::vector<nlohmann::json> trace = PlayHeadless("Scene2x1", 2400, 4);
  ASSERT_EQ(trace.size(), 2400u);
  int landedFruits = 0;
  for (const nlohmann::json& frame : trace) {
    const nlohmann::json& drop = frame.at("drop");
    ASSERT_LE(drop.at("falling").size(), 1u) << "frame " << frame.at("frame");
    for (const nlohmann::json& fruit : drop.at("falling")) EXPECT_TRUE(IsFruitValue(fruit.at("value")));
    // Reset each frame, so the check after the loop sees the count of the last frame alone.
    landedFruits = 0;
    for (const nlohmann::json& column : drop.at("map")) {
      bool gap = false;
      // Cells run from the bottom up. Once a 0 has been seen, a later fruit is floating: 2, 4, 0,
      // 8 fails at the 8.
      for (int v : column) {
        EXPECT_TRUE(v == 0 || IsFruitValue(v));
        EXPECT_FALSE(gap && v != 0) << "a fruit floats above a gap, frame " << frame.at("frame");
        gap = gap || v == 0;
        landedFruits += v != 0;
      }
    }
  }
  EXPECT_GT(landedFruits, 3);
}

}  // namespace
