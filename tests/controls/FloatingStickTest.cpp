#include <gtest/gtest.h>

#include "controls/FloatingJoystick.h"
#include "controls/FloatingJoystick0x0.h"
#include "controls/FloatingJoystick1.h"
#include "controls/FloatingJoystick1x1.h"
#include "controls/FloatingJoystick6x1.h"
#include "controls/FloatingStick.h"
#include "tests/controls/StickScene.h"

namespace {

using engine::Vector2;
using stick_scene::StickScene;
using stick_scene::StickSetup;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

template <class Stick>
class FloatingSticks : public testing::Test {};
using FloatingStickTypes =
    testing::Types<orchard::FloatingJoystick, orchard::FloatingJoystick0x0, orchard::FloatingJoystick1,
                   orchard::FloatingJoystick6x1, orchard::FloatingJoystick1x1>;
TYPED_TEST_SUITE(FloatingSticks, FloatingStickTypes);

TYPED_TEST(FloatingSticks, RingAppearsUnderTheFingerStaysWhileTheKnobFollowsAndHidesAtRelease) {
  StickScene<TypeParam> f;
  EXPECT_FALSE(f.RingShown());
  const Vector2 down = f.Centre() + Vector2{-200, 300};
  f.Down(down);
  EXPECT_TRUE(f.RingShown());
  ExpectNear(f.ring->ScreenCenter(), down);
  ExpectNear(f.stick->input, {0, 0});
  f.Drag(down + Vector2{50, 0});
  ExpectNear(f.ring->ScreenCenter(), down);
  ExpectNear(f.stick->input, {0.5f, 0});
  ExpectNear(f.knob->AnchoredPosition(), {50, 0});
  f.Up(down + Vector2{50, 0});
  EXPECT_FALSE(f.RingShown());
  ExpectNear(f.stick->input, {0, 0});
  ExpectNear(f.knob->AnchoredPosition(), {0, 0});
}

// A key acts out a finger on a pointer of its own: the press plays the same, but no finger
// is on the screen to show the ring under, so its pictures are not drawn; a finger's are.
TYPED_TEST(FloatingSticks, APressAKeyActsOutShowsTheRingWithoutDrawingIt) {
  StickScene<TypeParam> f;
  engine::Image& ringPicture = f.ring->Owner().template Add<engine::Image>();
  engine::Image& knobPicture = f.knob->Owner().template Add<engine::Image>();
  for (const bool fromKeys : {true, false, true}) {
    SCOPED_TRACE(fromKeys ? "key" : "finger");
    const Vector2 at = f.Centre();
    f.t.runtime.QueuePointer(engine::Runtime::PointerPhase::Down, {7, at, fromKeys});
    f.t.Step();
    EXPECT_TRUE(f.RingShown());
    EXPECT_EQ(ringPicture.Enabled(), !fromKeys);
    EXPECT_EQ(knobPicture.Enabled(), !fromKeys);
    f.t.runtime.QueuePointer(engine::Runtime::PointerPhase::Up, {7, at, fromKeys});
    f.t.Step();
    EXPECT_FALSE(f.RingShown());
  }
}

// The two ways a stick stops taking input in the middle of a press.
enum class StopWay { SwitchObjectOff, DisableBehaviour };

void StopAndResume(orchard::OnScreenStick& stick, StopWay way) {
  if (way == StopWay::SwitchObjectOff) {
    stick.Owner().SwitchOff();
    stick.Owner().SwitchOn();
  } else {
    stick.SetEnabled(false);
    stick.SetEnabled(true);
  }
}

TYPED_TEST(FloatingSticks, SwitchedOffOrDisabledMidPressEndsThePressAndIgnoresThatFinger) {
  for (const StopWay way : {StopWay::SwitchObjectOff, StopWay::DisableBehaviour}) {
    SCOPED_TRACE(way == StopWay::SwitchObjectOff ? "object switched off" : "behaviour disabled");
    StickScene<TypeParam> f;
    const Vector2 down = f.Centre();
    f.Down(down);
    f.Drag(down + Vector2{50, 0});
    StopAndResume(*f.stick, way);
    EXPECT_FALSE(f.stick->Pressed());
    EXPECT_FALSE(f.RingShown());
    ExpectNear(f.stick->input, {0, 0});
    f.Drag(down + Vector2{80, 0});  // the same finger, still held: no longer the stick's
    ExpectNear(f.stick->input, {0, 0});
    f.Up(down + Vector2{80, 0});
    f.Down(down);  // a fresh press is whole again
    f.Drag(down + Vector2{50, 0});
    EXPECT_TRUE(f.stick->Pressed());
    EXPECT_TRUE(f.RingShown());
    ExpectNear(f.stick->input, {0.5f, 0});
  }
}

TEST(FloatingStick, RingCentreLandsUnderTheFingerWhereverTheZoneSits) {
  struct Case {
    StickSetup setup;
    Vector2 finger;  // screen pixels
  } cases[] = {
      // stretched over a half-size screen
      {{.screen = {540, 960}}, {100, 700}},
      // stretched, with its pivot at the bottom-left corner
      {{.pivot = {0, 0}}, {200, 1500}},
      // stretched over a taller screen than the reference
      {{.screen = {1080, 2400}}, {900, 2300}},
      // a 600x800 zone with its pivot at its bottom-left corner, 100 in from the bottom-left
      {{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {600, 800}, .position = {100, 100}},
       {650, 850}},
      // the same size of zone hung from the top-right corner by its own top-right corner
      {{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {600, 800}, .position = {-50, -50}},
       {500, 1200}},
      // and on a half-size screen
      {{.screen = {540, 960}, .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {600, 800}},
       {300, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "finger " << c.finger.x << "," << c.finger.y);
    StickScene<orchard::FloatingJoystick1> f(c.setup);
    f.Down(c.finger);
    ASSERT_TRUE(f.RingShown()) << "the finger missed the zone";
    ExpectNear(f.ring->ScreenCenter(), c.finger);
    ExpectNear(f.stick->input, {0, 0});
  }
}

TEST(FloatingStick, SecondFingerMovesTheRing) {
  StickScene<orchard::FloatingJoystick1> f;
  f.Down(f.Centre());
  f.t.Down(200, 300, 1);
  f.t.Step();
  ExpectNear(f.ring->ScreenCenter(), {200, 300});
}

}  // namespace
