/*
 * Checks how the spawner's tiles enter the board's two grids: map for the tile in a cell, mapCopy
 * for the tile settled there. Each test fills a board that cannot merge, calls the spawner
 * directly and looks at the result before a frame has run.
 */
#include <gtest/gtest.h>

#include "spawn/GoGenerate6x1.h"
#include "tests/turn/TurnBoardFixture.h"

namespace {

using Board = turn_fixture::TurnBoard<orchard::FirstBoardRules>;
using engine::Vector3;

// Rows are written top row first, so the 4 is at (2,2) and the 64 at (0,0).
constexpr turn_fixture::Rows kNoMatches = {{{1, 2, 4}, {8, 16, 32}, {64, 128, 256}}};

TEST(GoGenerate6x1, GenerateDelayPutsANewTileOnItsCellAndLeavesSettlingToThePopIn) {
  Board b;
  b.SetBoard(kNoMatches);
  engine::SceneObject* before = b.Settled(2, 1);
  b.spawner->GenerateDelay(8, 2, 1);
  engine::SceneObject* tile = b.Tile(2, 1);
  ASSERT_NE(tile, before);
  EXPECT_EQ(tile->Name(), "8(Clone)");
  EXPECT_EQ(tile->WorldPosition(), (Vector3{2, 1, 0}));
  EXPECT_EQ(b.Settled(2, 1), before);
  b.t.StepUntil([&] { return b.Settled(2, 1) == tile; }, 100);
  EXPECT_EQ(b.Settled(2, 1), tile) << "settled when its pop-in ends";
}

TEST(GoGenerate6x1, GenerateNewMakesAShrinkingTileThatIsInNoGrid) {
  Board b;
  b.SetBoard(kNoMatches);
  // Copies of the grids, so a tile written into either one shows up as a difference below.
  const orchard::TileGrid board = b.manager->map;
  const orchard::TileGrid settled = b.manager->mapCopy;
  engine::SceneObject* tile = b.spawner->GenerateNew(64, 0, 2);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Name(), "64(Clone)");
  EXPECT_EQ(tile->WorldPosition(), (Vector3{0, 2, 0}));
  EXPECT_GT(tile->Child(0)->transform.localScale.x, 2) << "shrinking in from 2.5 times its size";
  EXPECT_EQ(b.manager->map, board);
  EXPECT_EQ(b.manager->mapCopy, settled);
}

TEST(GoGenerate6x1, ReusedTileAppearsAtItsNewCellAtOnce) {
  Board b;
  b.SetBoard(kNoMatches);
  engine::SceneObject* old = b.Tile(2, 2);  // a 4
  // Frees the 4 for the next request for a 4, which must hand back this same object.
  old->SwitchOff();
  b.spawner->GenerateDelay(4, 0, 0);
  EXPECT_EQ(b.Tile(0, 0), old);
  EXPECT_EQ(old->WorldPosition(), (Vector3{0, 0, 0}));
}

}  // namespace
