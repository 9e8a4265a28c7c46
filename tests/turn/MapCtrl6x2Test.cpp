/*
 * Checks the frame scaler one frame at a time: each case loads a new scene, forces a starting
 * scale, steps once and compares all three axes, then checks the shrink.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "tests/support/TestRuntime.h"
#include "turn/MapCtrl6x2.h"

namespace {

TEST(MapCtrl6x2, FrameJumpsSmallAndCreepsBackNeverMoreThanOneStepAboveResting) {
  struct Case {
    const char* what;
    float start;
    float afterOneFrame;
  };
  const Case cases[] = {
      {"just after a merge", 0.6f, 0.6f + 0.008f * (0.801f - 0.6f)},
      // Above 0.8 it is first held at 0.8, so one frame leaves it one step above.
      {"above resting", 0.95f, 0.8f + 0.008f * (0.801f - 0.8f)},
      {"at resting", 0.8f, 0.8f + 0.008f * (0.801f - 0.8f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing_support::TestRuntime t;
    orchard::MapCtrl6x2* frame = nullptr;
    t.Load([&](engine::Scene& s) { frame = &s.CreateObject("Frame").Add<orchard::MapCtrl6x2>(); });
    // Written straight to the transform, so the step below starts from this exact scale; 0.6 gives
    // 0.6 + 0.008 * 0.201 = 0.601608.
    frame->Owner().transform.localScale = {k.start, k.start, k.start};
    t.Step();
    const engine::Vector3 scale = frame->Owner().transform.localScale;
    EXPECT_FLOAT_EQ(scale.x, k.afterOneFrame);
    EXPECT_FLOAT_EQ(scale.y, k.afterOneFrame);
    EXPECT_FLOAT_EQ(scale.z, k.afterOneFrame);

    // No step follows, so an exact 0.6 shows the jump doesn't wait for a frame.
    frame->ScaleChange();
    EXPECT_EQ(frame->Owner().transform.localScale, (engine::Vector3{0.6f, 0.6f, 0.6f}));
  }
}

}  // namespace
