#include <gtest/gtest.h>

#include "drop/GoManager2x1.h"
#include "drop/GreenSprite2x1.h"
#include "drop/MapManager2x1.h"
#include "engine/Sprite.h"
#include "tests/drop/DropBoard.h"

namespace {

using drop_fixture::DropBoard;
using drop_fixture::Options;
using engine::SceneObject;

// Column 0 with rows 0..7 taken and a fruit just landed in row 8: the countdown runs.
void LandInTheDangerRows(DropBoard& b) {
  b.Stack(0, {2, 4, 2, 4, 2, 4, 2, 4});
  b.Falling(16, 0, 8.05f);
  b.t.Step();
  ASSERT_EQ(b.ValueAt(0, 8), 16);
  ASSERT_TRUE(b.mm->isStart);
}

TEST(GoManager2x1, ASlideSnapsOntoItsTargetOnItsNinetyNinthStep) {
  DropBoard b;
  SceneObject& fruit = b.Put(8, 2, 1);
  b.gom->MoveAni(&fruit, {2, 0, 0});  // the first step is made at once
  b.t.Step(97);
  EXPECT_GT(fruit.WorldPosition().y, 0.05f);
  b.t.Step();
  EXPECT_EQ(fruit.WorldPosition(), (engine::Vector3{2, 0, 0}));
}

TEST(GoManager2x1, ASlideEndsWhenItsFruitIsSwitchedOff) {
  DropBoard b;
  SceneObject& fruit = b.Put(8, 0, 5);
  b.gom->MoveAni(&fruit, {5, 0, 0});
  b.t.Step(5);
  ASSERT_GT(fruit.WorldPosition().x, 0.0f);
  b.Ctrl(fruit).SetFalse();
  ASSERT_EQ(&b.Spawn(8, 3), &fruit);  // the pool hands the same object out again
  b.t.Step(10);                       // still growing in: nothing but a slide could move it
  EXPECT_EQ(fruit.WorldPosition(), (engine::Vector3{3, 9.2f, 0}));
}

TEST(GoManager2x1, TopRowsClearedBeforeFiveSecondsEndTheDangerAndAllowAFreshCountdown) {
  DropBoard b;
  LandInTheDangerRows(b);
  b.t.StepUntil([&] { return b.gom->OverSeconds() >= 4.9f; });
  b.gom->map[0][8] = nullptr;
  b.t.Step();
  EXPECT_FALSE(b.mm->isStart);
  const float stoppedAt = b.gom->OverSeconds();
  b.t.Step(120);
  EXPECT_FALSE(b.score->isSource);
  EXPECT_EQ(b.gom->OverSeconds(), stoppedAt);

  b.Falling(16, 0, 8.05f);
  b.t.Step();
  EXPECT_TRUE(b.mm->isStart);
  EXPECT_FLOAT_EQ(b.gom->OverSeconds(), b.t.dt);
}

TEST(GoManager2x1, TopRowsLeftFullEndTheGameOnceFiveSecondsHavePassed) {
  DropBoard b;
  LandInTheDangerRows(b);
  b.t.StepUntil([&] { return b.score->isSource; });
  EXPECT_GT(b.gom->OverSeconds(), 5.0f);
  EXPECT_LE(b.gom->OverSeconds() - b.t.dt, 5.0f);
  // The countdown goes on, calling the game-over sequence every frame until the scene ends.
  const float calledAt = b.gom->OverSeconds();
  b.t.Step(3);
  EXPECT_FLOAT_EQ(b.gom->OverSeconds(), calledAt + 3 * b.t.dt);
}

TEST(GoManager2x1, AMergeOutOfTheDangerRowsEndsTheDangerAtTheNextCheck) {
  DropBoard b;
  b.Stack(0, {2, 4, 2, 4, 2, 4, 2, 16});
  b.Falling(16, 0, 8.05f);
  b.t.Step();  // lands in row 8, starts the countdown, merges with the 16 below
  EXPECT_TRUE(b.mm->isStart);
  b.StepUntilLanded(*b.Moving().at(0));
  EXPECT_EQ(b.ValueAt(0, 7), 32);
  b.t.Step();
  EXPECT_FALSE(b.mm->isStart);
}

TEST(GoManager2x1, ACountdownThatStoppedAtOnceDoesNotBlockTheNextOne) {
  Options options;
  options.warningSprite = false;
  DropBoard b(options);
  b.Put(2, 0, 8);          // keeps the top rows taken
  b.gom->GameOverStart();  // nothing to light: the danger state stays off and the countdown ends
  EXPECT_FALSE(b.mm->isStart);

  SceneObject& late = b.mm->Owner().AddChild("LateWarning");
  late.Add<engine::SpriteRenderer>();
  late.Add<orchard::GreenSprite2x1>();
  b.t.Step();  // it registers in its start step
  b.gom->GameOverStart();
  EXPECT_TRUE(b.mm->isStart);
  b.t.Step(2);
  EXPECT_FLOAT_EQ(b.gom->OverSeconds(), 3 * b.t.dt);
}

}  // namespace
