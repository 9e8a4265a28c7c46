/*
 * Drives the countdown keeper from GameOver through its five-second timer to the hand-off in
 * Settlement2x1::si, and on through the three-second wait to the results scene. CountdownScene
 * builds the scene and logs the keeper's callbacks, so tests can check order and frame as well as
 * outcome. The last test covers the growth of the game-over panel on its own.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "score/GameOver2x1.h"
#include "score/Score6x1.h"
#include "score/Settlement2x1.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::Score6x1;
using orchard::ScoreInfo;
using orchard::Settlement2x1;
using testing_support::TestRuntime;

// The countdown keeper with its display and a GameOver2x1 panel authored at scale 1.
struct CountdownScene {
  TestRuntime t;
  Score6x1* keeper = nullptr;
  SceneObject* panel = nullptr;
  std::vector<std::string> calls;

  explicit CountdownScene(bool withCallbacks) {
    score_fixture::RegisterScorePlus(t.runtime.Templates());
    // An empty scene is enough here, since the tests only check that its name becomes the active
    // one.
    t.runtime.RegisterScene("Scene10000x2x1", [](engine::Scene&) {});
    t.Load(
        [&](engine::Scene& s) {
          SceneObject& display = score_fixture::AddDisplay(s);
          keeper = &display.Add<Score6x1>();
          panel = &score_fixture::AddRect(*display.Parent(), "GameOverPanel");
          panel->Add<orchard::GameOver2x1>();
          panel->SwitchOff();
        },
        "Scene3x1");
    if (withCallbacks) {
      keeper->callBackStart = [this] { calls.push_back("start"); };
      keeper->callBackEnd = [this] { calls.push_back("end@" + std::to_string(t.Scene().Frame())); };
    }
    t.Step();
    // The record is static and outlives a scene. The countdown tests wait for its scene name to be
    // filled in, so one left by an earlier test would end their wait at once.
    Settlement2x1::si = {};
  }

  bool InResults() const { return t.runtime.ActiveSceneName() == "Scene10000x2x1"; }
};

TEST(Score6x1, CountsDownFiveSecondsThenHandsOffAndLoadsThreeSecondsLater) {
  struct Case {
    const char* name;
    bool withCallbacks;
  } cases[] = {{"no callbacks assigned", false}, {"both callbacks assigned", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountdownScene s(c.withCallbacks);
    s.keeper->ScoreAdd(512);  // scores like the main keeper
    EXPECT_EQ(s.keeper->text->text, "512");
    s.keeper->Gua();
    s.keeper->GameOver();
    EXPECT_EQ(s.calls, c.withCallbacks ? std::vector<std::string>{"start"} : std::vector<std::string>{});

    const int countdown = s.t.StepUntil([&] { return !Settlement2x1::si.sceneName.empty(); }, 600);
    // Two frames of slack cover rounding in the summed frame times; the wait after the hand-off is
    // checked to the exact frame.
    EXPECT_NEAR(countdown * s.t.dt, 5, 2 * s.t.dt);
    EXPECT_EQ(Settlement2x1::si, (ScoreInfo{"Scene3x1", 512, 1, 0}));
    EXPECT_TRUE(s.panel->IsActive());

    const long handOff = s.t.Scene().Frame();
    const int wait = s.t.StepUntil([&] { return s.InResults(); }, 600);
    EXPECT_EQ(wait, 180);
    if (c.withCallbacks) {
      // The end callback belongs to the load, 180 frames after the hand-off, not to the moment the
      // countdown runs out.
      EXPECT_EQ(s.calls, (std::vector<std::string>{"start", "end@" + std::to_string(handOff + 180)}));
    }
  }
}

TEST(Score6x1, TwoCountdownsShareTheOneTimer) {
  CountdownScene s(true);
  s.keeper->GameOver();
  s.keeper->StartOver();
  // Both countdowns add to the same timer, so the five seconds are used up in 5 / 2 = 2.5.
  const int countdown = s.t.StepUntil([&] { return !Settlement2x1::si.sceneName.empty(); }, 600);
  EXPECT_NEAR(countdown * s.t.dt, 2.5, 2 * s.t.dt);  // the timer grows twice per frame
  s.t.StepUntil([&] { return s.InResults(); }, 600);
  // Both hand-offs wait out the same frames; the first to load stops the other.
  EXPECT_EQ(s.t.runtime.LastFrame().loads.size(), 1u);
  // Two starts but a single end. The assertion stops the test here if the count differs, before
  // the indexing below.
  ASSERT_EQ(s.calls.size(), 3u);
  EXPECT_EQ(s.calls[0], "start");
  EXPECT_EQ(s.calls[1], "start");
  EXPECT_EQ(s.calls[2].substr(0, 4), "end@");
}

TEST(Score6x1, TimerIsNeverResetSoALaterGameOverHandsOffAtOnce) {
  CountdownScene s(true);
  s.keeper->GameOver();
  s.t.StepUntil([&] { return !Settlement2x1::si.sceneName.empty(); }, 600);
  s.keeper->StopOver();  // cancels the hand-off's wait; the timer keeps its value
  const float timer = s.keeper->timer;
  EXPECT_GT(timer, 5);
  // 300 frames is well past the 180-frame wait, so a load that was still pending would have
  // happened by now.
  s.t.Step(300);
  EXPECT_FALSE(s.InResults());

  Settlement2x1::si = {};
  s.keeper->ScoreAdd(2);
  s.keeper->GameOver();
  // No frame is stepped between the call and this check: the timer is already past 5, so GameOver
  // fills the record before it returns.
  EXPECT_EQ(Settlement2x1::si, (ScoreInfo{"Scene3x1", 2, 0, 0}));
  EXPECT_EQ(s.keeper->timer, timer);
  EXPECT_EQ(s.t.StepUntil([&] { return s.InResults(); }, 600), 180);
}

TEST(GameOver2x1, GrowsFromItsAuthoredScaleToTwiceItsSizeOnEachShowing) {
  CountdownScene s(false);
  s.panel->transform.localScale = {0.5f, 0.5f, 1};  // the authored scale, read when first shown
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    s.panel->SwitchOn();
    // A reference, so the checks after Step read the current scale and not a copy from the first
    // frame.
    const engine::Vector3& scale = s.panel->transform.localScale;
    // Each step covers 6 * dt of the distance left to 2. With dt at 1/60, the first goes from 0.5
    // to 0.5 + 0.1 * 1.5 = 0.65.
    EXPECT_NEAR(scale.x, 0.5f + 6 * s.t.dt * 1.5f, 1e-5);  // from 0.5, with the first step made at once
    s.t.Step(120);
    EXPECT_GE(scale.x, 1.9f);
    EXPECT_LT(scale.x, 2);
    EXPECT_EQ(scale.z, 1);
    // The second pass must start from 0.5 again, although the first left the scale close to 2.
    s.panel->SwitchOff();
  }
}

}  // namespace
