/*
 * Checks the board's manager through whole turns: swipes, merges, refills, the initial fill, the
 * end of the game and the win panel. A test sets a board, raises a swipe event or steps frames,
 * then reads map, mapCopy, the score and the counters isMove and isMerge. Timing matters
 * throughout: a merge is found when a frame runs, swipes count only on an idle board, and a merged
 * tile can merge again only once it has settled in mapCopy.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/turn/TurnBoardFixture.h"
#include "turn/GoManager6x1.h"

namespace {

using orchard::FirstBoardRules;
using orchard::GoManager6x1;
using turn_fixture::MergeCase;
using turn_fixture::Rows;
using Board = turn_fixture::TurnBoard<FirstBoardRules>;

// Nine different values: nothing ever merges.
constexpr Rows kNoMatches = {{{1, 2, 4}, {8, 16, 32}, {64, 128, 256}}};

// A case gives the board, the cell that stays, its new value, the cells that fly into it and
// whether it wins. Each absorbed neighbour doubles the value, so three 512s make 512 x 4 = 2048 in
// one merge.
TEST(GoManager6x1, MergeScanOrderPicksTheCentreAndAbsorbsEveryEqualNeighbourOnce) {
  const MergeCase cases[] = {
      // The centre comes first: (1,1) stays and (0,1) flies into it.
      {"pair of fours", {{{1, 2, 16}, {4, 4, 64}, {2, 16, 1}}}, {1, 1}, 8, {{0, 1}}, false},
      // Three equal neighbours: one merge of 8 x 2^3, three refills.
      {"eight with three eights", {{{1, 8, 2}, {8, 8, 8}, {2, 16, 1}}}, {1, 1}, 64, {{0, 1}, {2, 1}, {1, 2}}, false},
      // An edge cell is scanned before a corner: (1,0) stays.
      {"edge before corner", {{{1, 8, 16}, {4, 64, 1}, {2, 2, 128}}}, {1, 0}, 4, {{0, 0}}, false},
      // Below this board's top value a 512 pair makes a 1024 tile.
      {"512 pair", {{{1, 512, 2}, {4, 512, 8}, {2, 16, 1}}}, {1, 1}, 1024, {{1, 2}}, false},
      // Reaching 2048 opens the win panel instead of making a tile.
      {"1024 pair wins", {{{1, 1024, 2}, {4, 1024, 8}, {2, 16, 1}}}, {1, 1}, 2048, {{1, 2}}, true},
      {"512 triple wins", {{{1, 2, 4}, {512, 512, 512}, {2, 16, 1}}}, {1, 1}, 2048, {{0, 1}, {2, 1}}, true},
  };
  for (const MergeCase& m : cases) turn_fixture::ExpectMerge<FirstBoardRules>(m);
}

TEST(GoManager6x1, TwoPairsMergeInOnePassInScanOrder) {
  Board b;
  b.SetBoard({{{1, 2, 8}, {4, 4, 16}, {2, 8, 16}}});
  b.t.Step();
  EXPECT_EQ(b.ValueAt(1, 1), 8);
  EXPECT_EQ(b.ValueAt(2, 1), 32);  // (2,1) is scanned before the corner (2,0)
  // The new 8 at (1,1) lies right above the 8 at (1,0). A total of 40 shows that the two did not
  // merge in the same pass.
  EXPECT_EQ(b.score->score, 8 + 32);
  EXPECT_EQ(b.MergeSoundsLastFrame(), 2);
  EXPECT_EQ(b.manager->isMerge, 2);
}

TEST(GoManager6x1, EachSwipeTurnsItsBlockCounterClockwise) {
  struct Case {
    const char* what;
    engine::Event<> orchard::FloatingJoystick6x1::*event;
    int c, r;  // the block's lowest cell
  };
  const Case cases[] = {
      {"up", &orchard::FloatingJoystick6x1::MoveUpEvent, 0, 1},
      {"right", &orchard::FloatingJoystick6x1::MoveRightEvent, 1, 1},
      {"down", &orchard::FloatingJoystick6x1::MoveDownEvent, 1, 0},
      {"left", &orchard::FloatingJoystick6x1::MoveLeftEvent, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.SetBoard(kNoMatches);
    // This is a copy, while the reference taken after the swipe follows the live grid, so the
    // later checks also catch changes made during the animation.
    const orchard::TileGrid before = b.manager->map;
    (b.stick->*k.event).Raise();

    const orchard::TileGrid& after = b.manager->map;
    const int c = k.c, r = k.r;
    // For up the block holds 1 2 over 8 16 and becomes 2 16 over 1 8: the 1 goes down, the 8
    // right, the 16 up and the 2 left.
    EXPECT_EQ(after[c][r], before[c][r + 1]);
    EXPECT_EQ(after[c + 1][r], before[c][r]);
    EXPECT_EQ(after[c + 1][r + 1], before[c + 1][r]);
    EXPECT_EQ(after[c][r + 1], before[c + 1][r + 1]);
    EXPECT_EQ(b.manager->mapCopy, after);
    // The grids have turned already when the event returns; only the four tiles still have to
    // travel, each counted once.
    EXPECT_EQ(b.manager->isMove, 4);

    b.StepUntilIdle();
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(b.Tile(x, y)->WorldPosition(), (engine::Vector3{float(x), float(y), 0}));
        if (x < c || x > c + 1 || y < r || y > r + 1) {
          EXPECT_EQ(after[x][y], before[x][y]);
        }
      }
  }
}

TEST(GoManager6x1, SwipesWhileTheBoardIsBusyAreDropped) {
  struct Case {
    const char* what;
    Rows board;
    bool swipeFirst;  // make the board busy with a turn rather than a merge
  };
  const Case cases[] = {
      {"during a turn", kNoMatches, true},
      {"during merge flights", {{{1, 2, 16}, {4, 4, 64}, {2, 16, 1}}}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.SetBoard(k.board);
    if (k.swipeFirst) b.stick->MoveUpEvent.Raise();
    // The merge case needs a frame to find its pair; three frames are too few for either a turn or
    // a flight to end.
    b.t.Step(3);
    ASSERT_FALSE(b.manager->IsIdle());
    const orchard::TileGrid busy = b.manager->map;
    const int moving = b.manager->isMove;
    b.stick->MoveRightEvent.Raise();
    EXPECT_EQ(b.manager->map, busy);
    EXPECT_EQ(b.manager->isMove, moving);

    b.StepUntilIdle();
    b.t.Step();
    const orchard::TileGrid idle = b.manager->map;
    b.stick->MoveRightEvent.Raise();
    EXPECT_EQ(b.manager->isMove, 4) << "the next swipe works";
    // Right turns the block whose lowest cell is (1,1), so that cell receives the tile from (1,2).
    EXPECT_EQ(b.manager->map[1][1], idle[1][2]);
  }
}

TEST(GoManager6x1, SwipeBeforeTheInitialFillHasNoEffect) {
  // No SetBoard here: the swipe meets a grid whose tiles have not been made yet.
  Board b;
  b.t.Step();
  b.stick->MoveUpEvent.Raise();
  EXPECT_EQ(b.manager->isMove, 0);
  b.RunInitialFill();
  EXPECT_TRUE(b.EveryCellHoldsALiveTile());
}

TEST(GoManager6x1, InitialFillGoesColumnByColumnWithoutEqualNeighboursAndNeverMerges) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Board b(seed);
    // 29 frames of 1/60 s are 0.483 s, just short of the half second.
    b.t.Step(29);
    EXPECT_EQ(b.Tile(0, 0), nullptr) << "not before half a second";
    b.RunInitialFill();
    const engine::SceneObject& root = b.manager->Owner();
    ASSERT_EQ(root.ChildCount(), 9u);
    // Children stand in the order they were made, and i counts up each column in turn: i = 5 is
    // column 1, row 2.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(root.Child(std::size_t(i)), b.Tile(i / 3, i % 3)) << "fill order";
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) {
        // Looking only right and up compares each neighbouring pair once.
        if (c < 2) {
          EXPECT_NE(b.ValueAt(c, r), b.ValueAt(c + 1, r));
        }
        if (r < 2) {
          EXPECT_NE(b.ValueAt(c, r), b.ValueAt(c, r + 1));
        }
      }
    // Two seconds are far more than a pop-in of 35 frames, so a pair that could merge would have
    // scored by now.
    b.t.Step(120);
    EXPECT_EQ(b.score->score, 0);
    EXPECT_EQ(b.manager->mapCopy, b.manager->map) << "every pop-in has settled";
  }
}

// The shares add up to 3 + 2 + 2 + 2 + 2 + 1 = 12, so a 1 is due in a quarter of the new tiles.
TEST(GoManager6x1, NewTilesComeFromItsValueTable) {
  // Value: chance in twelfths. 4 and 32 only ever come from merging.
  turn_fixture::ExpectNewTileShares<FirstBoardRules>({{1, 3}, {2, 2}, {8, 2}, {16, 2}, {64, 2}, {128, 1}});
}

TEST(GoManager6x1, RefillNextToOneTwoEightAndSixteenIsSixtyFourOrOneTwentyEight) {
  Board b;
  b.SetBoard({{{4, 8, 32}, {1, 256, 2}, {512, 16, 1024}}});
  // The neighbours of (1,1) are 8, 1, 2 and 16. Taking them from the table's six values leaves 64
  // and 128, and with 200 draws both have to turn up.
  std::set<int> values;
  for (int i = 0; i < 200; ++i) values.insert(b.manager->Check(1, 1));
  EXPECT_EQ(values, (std::set<int>{64, 128}));
}

TEST(GoManager6x1, MergedTileWaitsForItsShrinkInBeforeItMergesAgain) {
  Board b;
  b.SetBoard({{{1, 2, 16}, {4, 4, 8}, {2, 16, 1}}});  // 4 + 4 makes an 8 beside an 8
  b.t.Step();
  ASSERT_EQ(b.ValueAt(1, 1), 8);
  // The flight takes 35 frames and the shrink-in 98, so the board is idle while the new 8 is still
  // unsettled next to the other 8.
  b.StepUntilIdle();
  EXPECT_EQ(b.Settled(1, 1), nullptr) << "flights end before the shrink-in";
  b.t.Step();
  EXPECT_EQ(b.score->score, 8) << "an idle board does not merge an unsettled tile";

  // Once the 8 settles, a single frame must merge it with its neighbour and add 16 to the score.
  b.t.StepUntil([&] { return b.Settled(1, 1) != nullptr; });
  b.t.Step();
  EXPECT_EQ(b.score->score, 8 + 16);
  EXPECT_EQ(b.ValueAt(1, 1), 16);
}

TEST(GoManager6x1, BoardOfNineDifferentValuesEndsTheGameFiveSecondsAfterTheCheck) {
  // Equal values keep the game going even when they are not neighbours.
  constexpr Rows kOppositeCorners = {{{1, 2, 8}, {16, 32, 64}, {8, 128, 256}}};
  struct Case {
    const char* what;
    Rows board;
    bool stuckAfterFirstCheck;  // the board turns to kNoMatches just after the check at 5 s
    double endsAt;              // 0: the game goes on
  };
  const Case cases[] = {
      // The checks come every 5 s from the scene's first frame; the one at 5 s finds it.
      {"nine different values", kNoMatches, false, 10},
      {"equal values in opposite corners", kOppositeCorners, false, 0},
      // Found by the next check, at 10 s, not by a countdown from the moment it got stuck.
      {"stuck just after a check", kOppositeCorners, true, 15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.SetBoard(k.board);
    if (k.stuckAfterFirstCheck) {
      // At 5.5 s the first check has passed without finding anything. The next one, at 10 s, sees
      // the stuck board, and five seconds more give 15.
      b.t.StepUntil([&] { return b.t.runtime.Time() >= 5.5; });
      b.SetBoard(kNoMatches);
    }
    if (k.endsAt > 0) {
      // Steps up to the end time, checks that the flag is still down and gives it exactly one more
      // frame to rise.
      b.t.StepUntil([&] { return b.t.runtime.Time() >= k.endsAt; });
      EXPECT_FALSE(b.score->isSource);
      b.t.Step();
      EXPECT_TRUE(b.score->isSource);
    } else {
      // 20.5 s cover the checks at 5, 10 and 15 s together with the five seconds that would follow
      // each.
      b.t.StepUntil([&] { return b.t.runtime.Time() >= 20.5; });
      EXPECT_FALSE(b.score->isSource);
    }
  }
}

TEST(GoManager6x1, WinningCellsTileNeverMergesAndItsRefillFollowsItAcrossTurns) {
  Board b;
  b.SetBoard({{{1024, 1024, 2}, {4, 1024, 8}, {2, 16, 1}}});
  b.t.Step();
  // ValueAt is negative for a tile that is switched off but still referenced by the grid, here the
  // winning 1024.
  ASSERT_EQ(b.ValueAt(1, 1), -1024);
  b.StepUntilIdle();
  b.t.Step();
  engine::SceneObject* liveTwin = b.Tile(0, 2);

  // Left turns block (0,0): the switched-off tile's reference goes from (1,1) to (0,1),
  // right under the live 1024 at (0,2).
  b.stick->MoveLeftEvent.Raise();
  EXPECT_EQ(b.manager->isMove, 3) << "the switched-off tile does not move";
  EXPECT_TRUE(b.manager->AwaitsWinRefill(0, 1));
  EXPECT_FALSE(b.manager->AwaitsWinRefill(1, 1));
  b.StepUntilIdle();
  // One more second with the live 1024 right above the switched-off one: the score must stay at
  // 2048, so the two never count as a pair.
  b.t.Step(60);
  EXPECT_EQ(b.score->score, 2048);
  EXPECT_EQ(b.score->gua, 1);
  EXPECT_EQ(b.Tile(0, 2), liveTwin);
  EXPECT_EQ(b.ValueAt(0, 1), -1024);

  // The turn brought this tile from (1,0) into the cell where the win happened. The refill has to
  // go to the waiting cell (0,1) and leave this one alone.
  const engine::SceneObject* carriedIntoOldCell = b.Tile(1, 1);
  ASSERT_TRUE(b.WinPanelOpen());
  b.StepUntilWinPanelCloses();
  EXPECT_GT(b.ValueAt(0, 1), 0);
  EXPECT_NE(b.ValueAt(0, 1), 1024);
  EXPECT_EQ(b.Tile(1, 1), carriedIntoOldCell) << "the live tile in the winning cell is kept";
  EXPECT_TRUE(b.EveryCellHoldsALiveTile());
  EXPECT_EQ(b.LiveTiles(), 9) << "no tile on screen outside the grid";
}

// Both side columns hold a pair of 1024s, so one pass wins twice and leaves (0,1) and (2,1)
// waiting. The panel closes once, and that must fill both cells.
TEST(GoManager6x1, OneRefillServesTwoWinsBeforeThePanelCloses) {
  Board b;
  b.SetBoard({{{1024, 2, 8}, {1024, 4, 1024}, {16, 8, 1024}}});
  b.t.Step();
  EXPECT_EQ(b.score->gua, 2);
  EXPECT_TRUE(b.manager->AwaitsWinRefill(0, 1));
  EXPECT_TRUE(b.manager->AwaitsWinRefill(2, 1));
  b.StepUntilWinPanelCloses();
  EXPECT_TRUE(b.EveryCellHoldsALiveTile());
  // One more frame, then a count of live tiles: a tenth would be a tile on screen that no cell
  // refers to.
  b.t.Step();
  EXPECT_EQ(b.LiveTiles(), 9);
}

}  // namespace
