/*
 * Plays pointer presses on sticks in a small canvas scene and reads back what the stick recorded:
 * press flag, input, release values and the two angles. Each scene has already run its start
 * steps, and each Down, Drag or Up takes a frame of its own, so a check sees the stick after that
 * event was handled. The typed suite repeats one test for three stick classes; the remaining tests
 * use FloatingJoystick0x0.
 */
#include <gtest/gtest.h>

#include "controls/FloatingJoystick.h"
#include "controls/FloatingJoystick0x0.h"
#include "controls/FloatingJoystick1x1.h"
#include "controls/SwipeStick.h"
#include "tests/controls/StickScene.h"

namespace {

using engine::Vector2;
using stick_scene::StickScene;
using stick_scene::StickSetup;

// The swipe sticks whose release values are the input's values.
template <class Stick>
class InputSwipeSticks : public testing::Test {};
using InputSwipeStickTypes =
    testing::Types<orchard::FloatingJoystick, orchard::FloatingJoystick0x0, orchard::FloatingJoystick1x1>;
TYPED_TEST_SUITE(InputSwipeSticks, InputSwipeStickTypes);

// The ring's radius is 100 px here, so a drag of (-30, 40) is an input of (-0.3, 0.4). The release
// has to store those values before it zeroes the input, or stopHor and stopVer would read 0.
TYPED_TEST(InputSwipeSticks, PressFlagCoversThePressAndReleaseKeepsTheLastInput) {
  StickScene<TypeParam> f;
  EXPECT_EQ(f.stick->updown, 0);
  EXPECT_EQ(f.stick->stopHor, 0);
  f.Down(f.Centre());
  EXPECT_EQ(f.stick->updown, 1);
  f.Drag(f.Centre() + Vector2{-30, 40});
  f.Up(f.Centre() + Vector2{-30, 40});
  EXPECT_EQ(f.stick->updown, 0);
  EXPECT_FLOAT_EQ(f.stick->stopHor, -0.3f);
  EXPECT_FLOAT_EQ(f.stick->stopVer, 0.4f);
  EXPECT_EQ(f.stick->input, (Vector2{0, 0}));
  f.t.Step(5);
  EXPECT_FLOAT_EQ(f.stick->stopHor, -0.3f) << "kept until the next release";
}

TEST(SwipeStick, DirWhileHeldAndStopDirAfterTheRelease) {
  struct Case {
    Vector2 offset;
    float degrees;
  } cases[] = {
      {{0, 0}, 0},      // a tap
      {{-50, 0}, 180},  // straight left
      {{0, -50}, -90},  // straight down
      {{0, 50}, 90},    // straight up
      {{50, 50}, 45},   // up and right
  };
  // A new scene per case keeps one case's release values out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    StickScene<orchard::FloatingJoystick0x0> f;
    EXPECT_EQ(f.stick->Dir(), 0) << "idle";
    f.Down(f.Centre());
    f.Drag(f.Centre() + c.offset);
    EXPECT_FLOAT_EQ(f.stick->Dir(), c.degrees);
    f.Up(f.Centre() + c.offset);
    EXPECT_FLOAT_EQ(f.stick->StopDir(), c.degrees);
    EXPECT_EQ(f.stick->Dir(), 0) << "input reset";
  }
}

// Unsnapped, this drag would read as 60 degrees from right. Snapping turns both axes into 1, and
// Dir gives 45, so it must work from the snapped values.
TEST(SwipeStick, SnappedDragThirtyDegreesRightOfUpReadsAsDiagonal) {
  StickSetup setup;
  setup.configure = [](orchard::OnScreenStick& s) { s.snapHorizontal = s.snapVertical = true; };
  StickScene<orchard::FloatingJoystick0x0> f(setup);
  f.Down(f.Centre());
  f.Drag(f.Centre() + Vector2{40, 69.282f});  // 80 px at 30 degrees from straight up
  EXPECT_EQ(f.stick->HorizontalValue(), 1);
  EXPECT_EQ(f.stick->VerticalValue(), 1);
  EXPECT_FLOAT_EQ(f.stick->Dir(), 45);
}

// The configure hook runs after the fixture has set ring and knob but before the start step, so
// the stray survives only if the stick skips its search by name. The stray staying active shows
// that the stick hid its own ring instead.
TEST(SwipeStick, FindsItsRingByNameReplacingWhatTheSceneSet) {
  engine::RectTransform* stray = nullptr;
  StickSetup setup;
  setup.configure = [&stray](orchard::OnScreenStick& s) {
    stray = &s.Owner().Root().AddChild("Stray").Add<engine::RectTransform>();
    s.ring = s.knob = stray;
  };
  StickScene<orchard::FloatingJoystick0x0> f(setup);
  EXPECT_EQ(f.stick->ring, f.ring);
  EXPECT_EQ(f.stick->knob, f.knob);
  EXPECT_TRUE(stray->Owner().IsActive());
  EXPECT_FALSE(f.RingShown());
}

// With no ring there is no radius to measure by, so the input stays zero while the press flag
// still goes up and down.
TEST(SwipeStick, StickWithoutRingOrKnobStillTracksThePress) {
  StickSetup setup;
  setup.withRing = false;
  StickScene<orchard::FloatingJoystick0x0> f(setup);
  f.Down(f.Centre());
  f.Drag(f.Centre() + Vector2{80, 0});
  EXPECT_EQ(f.stick->updown, 1);
  EXPECT_EQ(f.stick->input, (Vector2{0, 0}));
  f.Up(f.Centre() + Vector2{80, 0});
  EXPECT_EQ(f.stick->updown, 0);
}

}  // namespace
