/*
 * Follows a Winner2x1 panel from hidden through growing, holding at full size and shrinking back
 * to hidden. Its continue button is a separate object beside it, shown and given a click listener
 * when full size is reached, and hidden and released again on closing. The authored scale is where
 * growth starts and where shrinking ends, so WinnerScene takes it as a parameter.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "score/Winner2x1.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::Winner2x1;
using testing_support::TestRuntime;

// A Winner2x1 panel authored at `scale`, active at start, and its continue button tagged "Winner".
struct WinnerScene {
  TestRuntime t;
  SceneObject* panel = nullptr;
  SceneObject* button = nullptr;

  explicit WinnerScene(engine::Vector3 scale) {
    t.Load([&](engine::Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      panel = &score_fixture::AddRect(canvas, "Winner");
      panel->transform.localScale = scale;
      panel->Add<Winner2x1>();
      button = &score_fixture::AddRect(canvas, "Continue");
      button->tag = "Winner";
      button->Add<engine::Button>();
    });
    t.Step();
  }
  Winner2x1& Win() const { return *panel->Get<Winner2x1>(); }
  engine::Button& Continue() const { return *button->Get<engine::Button>(); }
  float ScaleX() const { return panel->transform.localScale.x; }
};

TEST(Winner2x1, HidesBeforeTheFirstFrameThenGrowsShowsItsButtonAndShrinksAway) {
  WinnerScene s({0.2f, 0.2f, 1});
  EXPECT_FALSE(s.panel->IsActive());
  EXPECT_FALSE(s.button->IsActive());

  s.Win().Win();
  // The first growth step happens inside Win() itself, before a frame passes. It covers the
  // fraction 10 * dt of the remaining distance: at 60 frames per second, 0.2 + 0.167 * 0.8 is
  // about 0.333.
  EXPECT_NEAR(s.ScaleX(), 0.2f + 10 * s.t.dt * 0.8f, 1e-5);  // from the authored scale
  const int grow = s.t.StepUntil([&] { return s.button->IsActive(); }, 200);
  EXPECT_EQ(s.ScaleX(), 1);  // snapped to full size
  EXPECT_TRUE(s.Continue().onClick.HasSubscribers());
  EXPECT_GT(grow, 5);

  // 1.2 seconds are 72 frames. Stopping two short keeps rounding and the exact frame of the
  // hand-over from reaching into the shrinking.
  s.t.Step(static_cast<int>(1.2f / s.t.dt) - 2);
  EXPECT_EQ(s.ScaleX(), 1);  // held for 1.2 seconds
  s.t.StepUntil([&] { return !s.panel->IsActive(); }, 400);
  EXPECT_LE(s.ScaleX(), 0.2f + 0.01f);
  EXPECT_FALSE(s.button->IsActive());
  EXPECT_FALSE(s.Continue().onClick.HasSubscribers());
}

TEST(Winner2x1, ContinueClosesAtOnceAndTheNextOpeningStartsAgain) {
  WinnerScene s({0.2f, 0.2f, 1});
  s.Win().Win();
  s.t.StepUntil([&] { return s.button->IsActive(); }, 200);
  s.Continue().Click();
  EXPECT_FALSE(s.panel->IsActive());
  EXPECT_FALSE(s.button->IsActive());
  EXPECT_FALSE(s.Continue().onClick.HasSubscribers());

  s.Win().Win();
  // A reopened panel that kept its full size would fail here; starting again from 0.2 gives about
  // 0.333.
  EXPECT_LT(s.ScaleX(), 0.5f);
  EXPECT_FALSE(s.button->IsActive());
}

TEST(Winner2x1, AuthoredNearFullSizeJumpsToFullSizeAndShowsItsButtonAtOnce) {
  // At 0.95 the panel is close enough to 1 to snap within Win(), so the checks follow without a
  // step between.
  WinnerScene s({0.95f, 0.95f, 1});
  s.Win().Win();
  EXPECT_EQ(s.panel->transform.localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_TRUE(s.button->IsActive());
  EXPECT_TRUE(s.Continue().onClick.HasSubscribers());
}

}  // namespace
