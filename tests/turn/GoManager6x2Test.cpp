#include <gtest/gtest.h>

#include "tests/turn/TurnBoardFixture.h"
#include "turn/GoManager6x2.h"

namespace {

using orchard::SecondBoardRules;
using turn_fixture::MergeCase;

TEST(GoManager6x2, WinsAtTenTwentyFour) {
  const MergeCase cases[] = {
      {"512 pair wins", {{{1, 512, 2}, {4, 512, 8}, {2, 16, 1}}}, {1, 1}, 1024, {{1, 2}}, true},
      {"256 triple wins", {{{1, 2, 4}, {256, 256, 256}, {2, 16, 1}}}, {1, 1}, 1024, {{0, 1}, {2, 1}}, true},
      // Below the win a 256 pair makes this board's largest tile.
      {"256 pair", {{{1, 256, 2}, {4, 256, 8}, {2, 16, 1}}}, {1, 1}, 512, {{1, 2}}, false},
  };
  for (const MergeCase& m : cases) turn_fixture::ExpectMerge<SecondBoardRules>(m);
}

TEST(GoManager6x2, NewTilesComeFromItsValueTable) {
  // Value: chance in twelfths. 64 and above only ever come from merging.
  turn_fixture::ExpectNewTileShares<SecondBoardRules>({{1, 4}, {2, 3}, {4, 1}, {8, 1}, {16, 2}, {32, 1}});
}

TEST(GoManager6x2, WinningTileHandedOutAgainByThePoolIsNeitherTurnedAwayNorOverwritten) {
  turn_fixture::TurnBoard<SecondBoardRules> b;
  // 512 + 512 wins at (1,1); later in the same pass 256 + 256 makes a 512 at (1,0), and the
  // pool hands out the 512 the win has just switched off.
  b.SetBoard({{{1, 512, 2}, {4, 512, 8}, {2, 256, 256}}});
  b.t.Step();
  engine::SceneObject* reused = b.Tile(1, 0);
  ASSERT_EQ(b.Tile(1, 1), reused);
  EXPECT_EQ(b.score->score, 1024 + 512);
  b.StepUntilIdle();
  b.t.Step();

  b.stick->MoveUpEvent.Raise();  // carries the waiting cell from (1,1) to (1,2)
  EXPECT_EQ(b.manager->isMove, 3);
  EXPECT_TRUE(b.manager->AwaitsWinRefill(1, 2));
  b.StepUntilIdle();
  EXPECT_EQ(reused->WorldPosition(), (engine::Vector3{1, 0, 0}));

  b.StepUntilWinPanelCloses();
  EXPECT_EQ(b.Tile(1, 0), reused);
  EXPECT_NE(b.Tile(1, 2), reused);
  EXPECT_TRUE(b.EveryCellHoldsALiveTile());
  EXPECT_EQ(b.LiveTiles(), 9);
}

}  // namespace
