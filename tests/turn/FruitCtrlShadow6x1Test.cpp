/*
 * Checks the shadow, the tile's first child, whose scale animations decide when a tile counts as
 * settled in mapCopy. Switching a tile on starts a pop-in from almost nothing; GenerateNew starts
 * a shrink-in from 2.5 times the size. The tests count frames until the scale is back at
 * scaleStart and then look at the grids.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/turn/TurnBoardFixture.h"
#include "turn/FruitCtrlShadow6x1.h"

namespace {

using Board = turn_fixture::TurnBoard<orchard::FirstBoardRules>;
using orchard::FruitCtrlShadow6x1;

constexpr turn_fixture::Rows kNoMatches = {{{1, 2, 4}, {8, 16, 32}, {64, 128, 256}}};

FruitCtrlShadow6x1& ShadowOf(engine::SceneObject& tile) { return *tile.Child(0)->Get<FruitCtrlShadow6x1>(); }

// Frames from now until the shadow's scale is back at rest.
int FramesToRest(Board& b, FruitCtrlShadow6x1& shadow) {
  // A shadow that never comes to rest gives 500, which matches none of the expected counts.
  return b.t.StepUntil([&] { return shadow.Owner().transform.localScale == shadow.scaleStart; }, 500);
}

TEST(FruitCtrlShadow6x1, PopInRunsAtFiveUntilTheTileHasBeenAMergeResultThenAtThree) {
  struct Case {
    const char* what;
    bool wasMergeResult;
    int frames;  // 0.001 to within 0.05 of 1, closing rate/60 of the gap a step
  };
  // At rate 5 a step leaves 11/12 of the gap: 0.052 after 34 steps, 0.048 after 35. At rate 3 it
  // leaves 19/20: 0.051 after 58 steps, 0.048 after 59.
  const Case cases[] = {
      {"fresh tile", false, 35},
      {"once a merge result", true, 59},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.SetBoard(kNoMatches);
    engine::SceneObject& tile = *b.Tile(2, 2);
    FruitCtrlShadow6x1& shadow = ShadowOf(tile);
    // The shrink-in has to finish here, or its steps would mix with those of the pop-in measured
    // below.
    if (k.wasMergeResult) {
      shadow.GenerateNew();
      FramesToRest(b, shadow);
    }
    tile.SwitchOff();
    tile.SwitchOn();
    EXPECT_EQ(FramesToRest(b, shadow), k.frames);
  }
}

TEST(FruitCtrlShadow6x1, TwoShrinkInsTogetherEndSoonerAndBothSettleTheTile) {
  struct Case {
    int runs;
    int frames;  // 2.5 to within 0.01 of 1 at rate 3, once or twice per frame
  };
  // The gap starts at 1.5 and keeps 19/20 a step: 0.0104 after 97 steps, 0.0098 after 98. Two runs
  // share one scale and take those 98 steps in 49 frames.
  const Case cases[] = {{1, 98}, {2, 49}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.runs);
    Board b;
    b.SetBoard(kNoMatches);
    engine::SceneObject& tile = *b.Tile(2, 2);
    FruitCtrlShadow6x1& shadow = ShadowOf(tile);
    // Empties the settled cell that SetBoard filled, so finding the tile there later proves that
    // the shrink-in put it back.
    b.manager->mapCopy[2][2] = nullptr;
    for (int i = 0; i < k.runs; ++i) shadow.GenerateNew();
    EXPECT_EQ(FramesToRest(b, shadow), k.frames);
    EXPECT_EQ(b.Settled(2, 2), &tile);
    // Emptied again to see who still writes: with two runs the second one ends after the first and
    // fills the cell once more, with one run it stays empty.
    b.manager->mapCopy[2][2] = nullptr;
    b.t.Step(k.runs);
    EXPECT_EQ(b.Settled(2, 2), k.runs == 2 ? &tile : nullptr) << "the second run settles once more as it ends";
  }
}

TEST(FruitCtrlShadow6x1, SpinIsDrawnAnewAtEveryActivation) {
  Board b;
  b.SetBoard(kNoMatches);
  engine::SceneObject& tile = *b.Tile(0, 0);
  FruitCtrlShadow6x1& shadow = ShadowOf(tile);
  std::set<float> speeds;
  std::set<bool> clockwise;
  for (int i = 0; i < 40; ++i) {
    tile.SwitchOff();
    tile.SwitchOn();
    EXPECT_GE(std::abs(shadow.scaleSpeed), 40.0f);
    EXPECT_LE(std::abs(shadow.scaleSpeed), 60.0f);
    speeds.insert(shadow.scaleSpeed);
    clockwise.insert(shadow.scaleSpeed < 0);
  }
  // Forty activations must give more than 30 different speeds, and the next check wants both signs
  // among them.
  EXPECT_GT(speeds.size(), 30u);
  EXPECT_EQ(clockwise.size(), 2u);

  // Despite its name scaleSpeed is a turning speed: 60 frames of 1/60 s must change the rotation
  // by its value.
  const float before = shadow.Owner().transform.localRotation;
  b.t.Step(60);
  EXPECT_NEAR(shadow.Owner().transform.localRotation - before, shadow.scaleSpeed, 0.01f) << "one second of spin";
}

TEST(FruitCtrlShadow6x1, TileSettlesOnlyInTheCellTheBoardGridGivesIt) {
  struct Case {
    const char* what;
    bool placeOnCell;  // else left where the factory put it, above the board
  };
  const Case cases[] = {
      {"on a cell the board grid gives another tile", true},
      {"outside the board", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.SetBoard(kNoMatches);
    const orchard::TileGrid board = b.manager->map;
    const orchard::TileGrid settled = b.manager->mapCopy;
    // Generate makes the tile without entering it in the grid, so map still gives (1,1) to the 16.
    engine::SceneObject* stray = b.spawner->Generate(512);
    if (k.placeOnCell) stray->SetWorldPosition({1, 1, 0});
    // Settling would happen as the pop-in ends, so the grids are compared only after that.
    FramesToRest(b, ShadowOf(*stray));
    EXPECT_EQ(b.manager->map, board);
    EXPECT_EQ(b.manager->mapCopy, settled);
  }
}

}  // namespace
