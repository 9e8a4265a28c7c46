#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/FloatingJoystick1x1.h"
#include "tests/controls/StickScene.h"

namespace {

using engine::Vector2;
using orchard::FloatingJoystick1x1;
using stick_scene::StickScene;

// Displacements from the press point at exactly -110 and -70 degrees, as the stick reads them.
constexpr Vector2 kAtMinus110{-28, -76.9293823f};
constexpr Vector2 kAtMinus70{27, -74.1818848f};

struct SteeringScene : StickScene<FloatingJoystick1x1> {
  using StickScene::StickScene;
  std::string events;
  std::vector<long> rightFrames;  // frames in which MoveRightEvent was raised

  void Subscribe() {
    stick->MoveRightEvent.Add([this] {
      events += "R";
      rightFrames.push_back(t.Scene().Frame());
    });
    stick->MoveLeftEvent.Add([this] { events += "L"; });
    stick->MoveDropEvent.Add([this] { events += "D"; });
  }
  // Each drag is delivered in a frame of its own; the stick looks at it in that frame's tick.
  void Hold(Vector2 offset, int frames) {
    Drag(Centre() + offset);
    t.Step(frames - 1);
  }
  long Frame() { return t.Scene().Frame(); }
};

TEST(FloatingJoystick1x1, FirstEventOfAPressComesFromItsSectorAndLength) {
  struct Case {
    Vector2 first;       // held for a few frames, less than the repeat delay
    const char* events;  // raised by then
    Vector2 then;        // where the same finger goes next, held past the repeat delay of the first event
    const char* more;    // raised after that
    std::optional<float> dir = {};
  } cases[] = {
      {{80, 0}, "R", {-80, 0}, ""},            // right; swinging left in the same press raises nothing
      {{0, 80}, "L", {80, 0}, ""},             // straight up belongs to the left sector
      {kAtMinus110, "L", {0, -90}, "", -110},  // exactly -110 steers left
      {kAtMinus70, "", {0, -90}, "D", -70},    // exactly -70 is in no sector: the press stays open
      {{0, -60}, "", {0, -80}, "D"},           // down, not longer than the root of 0.5: open until it is
      {{0, -60}, "", {-80, 0}, "L"},           // or until it swings into a steering sector
      {{0, -80}, "D", {80, 0}, ""},            // a drop uses the press up too
      {{0, -80}, "D", {0, -95}, ""},           // and never repeats
      {{15, 0}, "", {30, 0}, "R"},             // within 0.2 of the centre: nothing yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first.x << "," << c.first.y);
    SteeringScene f;
    f.Subscribe();
    f.Down(f.Centre());
    f.Hold(c.first, 10);
    if (c.dir) {
      EXPECT_EQ(f.stick->Dir(), *c.dir);
    }
    EXPECT_EQ(f.events, c.events);
    f.Hold(c.then, 20);
    EXPECT_EQ(f.events, std::string(c.events) + c.more);
  }
}

TEST(FloatingJoystick1x1, HeldSteeringRepeatsAfterADelayUntilLiftedAndAFreshPressWaitsAfresh) {
  // A wait ends on the first frame by which its time has passed: 0.4 s and 0.08 s in whole frames.
  struct Case {
    float fps;
    int delayFrames;
    int intervalFrames;
  } cases[] = {
      {60, 24, 5},   // 0.08 s is 4.8 frames
      {100, 40, 8},  // both exact
      {30, 12, 3},   // 0.08 s is 2.4 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps");
    SteeringScene f({.fps = c.fps});
    f.Subscribe();
    f.Down(f.Centre());
    f.Hold({100, 0}, 1);
    const long first = f.Frame();
    const int repeats = 6;
    f.t.Step(c.delayFrames + (repeats - 1) * c.intervalFrames + c.intervalFrames - 2);
    std::vector<long> expected{first};
    for (int i = 0; i < repeats; ++i) expected.push_back(first + c.delayFrames + i * c.intervalFrames);
    EXPECT_EQ(f.rightFrames, expected);

    f.Up(f.Centre() + Vector2{100, 0});  // one frame before the next repeat is due
    f.t.Down(f.Centre().x, f.Centre().y);
    f.t.Drag(f.Centre().x + 100, f.Centre().y);
    f.t.Step();
    const long second = f.Frame();
    f.t.Step(c.delayFrames + c.intervalFrames);
    expected.insert(expected.end(), {second, second + c.delayFrames, second + c.delayFrames + c.intervalFrames});
    EXPECT_EQ(f.rightFrames, expected) << "the lifted press repeats no more; the new one waits its whole delay";
  }
}

TEST(FloatingJoystick1x1, RepeatEndsWhenTheFingerLeavesTheSectorOrNearsTheCentre) {
  struct Case {
    Vector2 leaveTo;
  } cases[] = {
      {{-100, 0}},  // swung into the left sector
      {{0, -100}},  // swung down into the drop sector
      {{10, 0}},    // back within 0.2 of the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.leaveTo.x << "," << c.leaveTo.y);
    SteeringScene f;
    f.Subscribe();
    f.Down(f.Centre());
    f.Hold({100, 0}, 10);
    f.Hold(c.leaveTo, 20);  // past the first repeat's check
    f.Hold({100, 0}, 60);   // back to the right: the repeat has ended for good
    EXPECT_EQ(f.events, "R");
  }
}

TEST(FloatingJoystick1x1, WithNobodySubscribedSteeringIsUsedUpButADropWaitsForAListener) {
  struct Case {
    Vector2 offset;
    const char* events;     // once a fruit subscribes during the press
    const char* nextPress;  // after a fresh press in the same direction
  } cases[] = {
      {{100, 0}, "", "R"},     // right: used up, and nothing repeats once someone listens
      {{-100, 0}, "", "L"},    // left: likewise
      {{0, -100}, "D", "DD"},  // down: raised as soon as a fruit has subscribed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    SteeringScene f;
    f.Down(f.Centre());
    f.Hold(c.offset, 5);
    f.Subscribe();
    f.t.Step(60);
    EXPECT_EQ(f.events, c.events);
    f.Up(f.Centre() + c.offset);
    f.Down(f.Centre());
    f.Hold(c.offset, 5);
    EXPECT_EQ(f.events, c.nextPress);
  }
}

TEST(FloatingJoystick1x1, DisabledWhileSteeringRepeatsNoMoreAndTheNextPressSteersAtOnce) {
  SteeringScene f;
  f.Subscribe();
  f.Down(f.Centre());
  f.Hold({100, 0}, 28);  // past the first repeat (0.4 s), before the second
  EXPECT_EQ(f.events, "RR");
  f.stick->SetEnabled(false);
  f.t.Step(60);  // no finger steers any more
  EXPECT_EQ(f.events, "RR");
  EXPECT_EQ(f.stick->updown, 0);
  f.stick->SetEnabled(true);
  f.Up(f.Centre() + Vector2{100, 0});
  f.Down(f.Centre());
  f.Hold({-100, 0}, 1);
  EXPECT_EQ(f.events, "RRL");
}

}  // namespace
