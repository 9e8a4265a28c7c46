/*
 * Checks the tile mover's runs frame by frame: when a tile reaches its target and how long the
 * manager's isMove counter stays raised. The tests call ChangeState directly on a tile of a board
 * that cannot merge, so only these runs change the counter.
 */
#include <gtest/gtest.h>

#include "tests/turn/TurnBoardFixture.h"
#include "turn/FruitCtrl6x1.h"

namespace {

using Board = turn_fixture::TurnBoard<orchard::FirstBoardRules>;
using engine::Vector3;

TEST(FruitCtrl6x1, ChangeStateStartsTheAnimationItNames) {
  struct Case {
    const char* what;
    int state;
    Vector3 offset;      // of the target from the tile
    int busyAfterCall;   // isMove when ChangeState returns
    int framesToArrive;  // -1: the tile never moves
  };
  // The gap after n steps is (5/6)^n: 0.054 after 16, still too far, and 0.045 after 17, within
  // 0.05. A target 0.04 away is close enough from the start, so the call itself must finish the
  // move.
  const Case cases[] = {
      // Rate 10 at 60 fps closes 1/6 of the gap a step: 17 moving steps, the 18th snaps.
      {"one cell", 0, {1, 0, 0}, 1, 17},
      {"already within 0.05", 0, {0.04f, 0, 0}, 0, 0},
      {"unknown state", 7, {1, 0, 0}, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.SetBoard({{{1, 2, 4}, {8, 16, 32}, {64, 128, 256}}});
    engine::SceneObject* tile = b.Tile(0, 0);
    auto* mover = tile->Get<orchard::FruitCtrl6x1>();
    const Vector3 start = tile->WorldPosition();
    const Vector3 target = start + k.offset;

    mover->ChangeState(k.state, target);
    EXPECT_EQ(mover->moveState, k.state);
    EXPECT_EQ(b.manager->isMove, k.busyAfterCall);
    // Thirty frames are well over the 17 a real move takes, so a late start would show.
    if (k.framesToArrive < 0) {
      b.t.Step(30);
      EXPECT_EQ(tile->WorldPosition(), start);
      continue;
    }
    // Stops one frame short and checks that the tile is still on its way, so arriving early fails
    // as well as arriving late.
    if (k.framesToArrive > 0) {
      b.t.Step(k.framesToArrive - 1);
      EXPECT_EQ(b.manager->isMove, 1);
      EXPECT_NE(tile->WorldPosition(), target);
      b.t.Step();
    }
    EXPECT_EQ(b.manager->isMove, 0);
    EXPECT_EQ(tile->WorldPosition(), target);
  }
}

TEST(FruitCtrl6x1, SecondTurnMotionSteersBothRunsToTheNewTargetAndEachHoldsTheBoardBusy) {
  Board b;
  b.SetBoard({{{1, 2, 4}, {8, 16, 32}, {64, 128, 256}}});
  engine::SceneObject* tile = b.Tile(0, 0);
  auto* mover = tile->Get<orchard::FruitCtrl6x1>();
  mover->ChangeState(0, {1, 0, 0});
  // Five frames leave the first run unfinished, so the second call overlaps it and the counter
  // must reach 2.
  b.t.Step(5);
  mover->ChangeState(0, {0, 1, 0});
  EXPECT_EQ(b.manager->isMove, 2);

  b.t.StepUntil([&] { return b.manager->isMove == 0; }, 100);
  EXPECT_EQ(b.manager->isMove, 0) << "each run lowers the counter it raised";
  EXPECT_EQ(tile->WorldPosition(), (Vector3{0, 1, 0}));
  b.t.Step(30);
  EXPECT_EQ(tile->WorldPosition(), (Vector3{0, 1, 0})) << "no run heads back to the old target";
}

// Rate 10 x 0.5 per second: the gap of one cell is within 0.05 after 35 steps of 1/60 s.
TEST(FruitCtrl6x1, MergeFlightRefillsSwitchesOffAndEndsInItsLandingFrame) {
  turn_fixture::ExpectMergeFlight<orchard::FirstBoardRules>(35);
}

}  // namespace
