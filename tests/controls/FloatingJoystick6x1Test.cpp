#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/FloatingJoystick6x1.h"
#include "tests/controls/StickScene.h"

namespace {

using engine::Vector2;
using orchard::FloatingJoystick6x1;
using stick_scene::StickScene;
using stick_scene::StickSetup;

struct SwipeScene : StickScene<FloatingJoystick6x1> {
  std::string events;
  explicit SwipeScene(const StickSetup& setup = {}) : StickScene(setup) {
    stick->MoveRightEvent.Add([this] { events += "R"; });
    stick->MoveLeftEvent.Add([this] { events += "L"; });
    stick->MoveUpEvent.Add([this] { events += "U"; });
    stick->MoveDownEvent.Add([this] { events += "D"; });
  }
  // Down at the centre, drags through `path` (displacements from there), up at its last point.
  void Swipe(const std::vector<Vector2>& path) {
    Down(Centre());
    for (Vector2 p : path) Drag(Centre() + p);
    Up(Centre() + path.back());
  }
};

TEST(FloatingJoystick6x1, ReleaseRaisesTheEventOfTheNetDisplacementBeyondFiftyPixels) {
  struct Case {
    std::vector<Vector2> path;
    const char* events;
    StickSetup setup = {};
  } cases[] = {
      {{{51, 0}}, "R"},                          // just past the threshold, right
      {{{-51, 10}}, "L"},                        // left, a little up
      {{{10, 51}}, "U"},                         // up, a little right
      {{{0, -51}}, "D"},                         // down
      {{{50, 0}}, ""},                           // on the threshold: it is strict
      {{{0, -50}}, ""},                          // likewise downward
      {{{60, 60}}, ""},                          // equal magnitudes: no direction wins
      {{{-70, 70}}, ""},                         // likewise up-left
      {{{0, 0}}, ""},                            // a tap
      {{{300, 0}, {40, 0}}, ""},                 // far right and back: only the net displacement counts
      {{{-300, 0}, {0, 200}, {20, -80}}, "D"},   // the release point decides, not the way there
      {{{51, 0}}, "R", {.screen = {540, 960}}},  // screen pixels, whatever the canvas's scale
      {{{-51, 0}},
       "L",
       {.configure =
            [](orchard::OnScreenStick& s) {  // nor the input's settings
              s.deadZone = 0.9f;
              s.axisOption = orchard::OnScreenStick::AxisOption::Vertical;
              s.snapHorizontal = s.snapVertical = true;
            }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "release at " << c.path.back().x << "," << c.path.back().y);
    SwipeScene f(c.setup);
    f.Down(f.Centre());
    for (Vector2 p : c.path) f.Drag(f.Centre() + p);
    EXPECT_EQ(f.events, "") << "nothing is decided while the finger is held";
    f.Up(f.Centre() + c.path.back());
    EXPECT_EQ(f.events, c.events);
    EXPECT_FLOAT_EQ(f.stick->stopHor, c.path.back().x);
    EXPECT_FLOAT_EQ(f.stick->stopVer, c.path.back().y);
  }
}

TEST(FloatingJoystick6x1, EachReleaseRaisesItsOwnEvent) {
  SwipeScene f;
  f.Swipe({{0, 120}});
  f.Swipe({{-90, 20}});
  EXPECT_EQ(f.events, "UL");
}

TEST(FloatingJoystick6x1, SubscribersRunWhileStillPressedBeforeTheInputResets) {
  SwipeScene f;
  FloatingJoystick6x1& stick = *f.stick;
  bool ran = false;
  stick.MoveRightEvent.Add([&] {
    ran = true;
    EXPECT_EQ(stick.updown, 1);
    EXPECT_NEAR(stick.input.x, 0.8f, 1e-5);
    EXPECT_NEAR(stick.input.y, 0.6f, 1e-5);
    EXPECT_FALSE(f.RingShown());
  });
  f.Swipe({{80, 60}});
  EXPECT_TRUE(ran);
  EXPECT_EQ(stick.updown, 0);
  EXPECT_EQ(stick.input, (Vector2{0, 0}));
  EXPECT_NEAR(stick.StopDir(), 36.8699f, 1e-3) << "the angle of the swipe";
}

TEST(FloatingJoystick6x1, SwitchedOffMidSwipeDecidesTheSwipeOnceWhereTheFingerWas) {
  SwipeScene f;
  f.Down(f.Centre());
  f.Drag(f.Centre() + Vector2{0, 120});
  f.stick->Owner().SwitchOff();
  EXPECT_EQ(f.events, "U");
  f.stick->Owner().SwitchOn();
  f.Up(f.Centre() + Vector2{0, 120});  // the finger's own release decides nothing more
  EXPECT_EQ(f.events, "U");
}

}  // namespace
