#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "controls/FloatingJoystick.h"
#include "controls/OnScreenStick.h"
#include "engine/Sprite.h"
#include "tests/controls/StickScene.h"

namespace {

using engine::Vector2;
using orchard::OnScreenStick;
using Axis = OnScreenStick::AxisOption;
using stick_scene::StickScene;
using stick_scene::StickSetup;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5);
  EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

// A point `length` pixels from the origin, `degrees` clockwise from straight up.
Vector2 FromUp(float degrees, float length) {
  const double r = degrees * std::numbers::pi / 180;
  return {static_cast<float>(std::sin(r) * length), static_cast<float>(std::cos(r) * length)};
}

TEST(OnScreenStick, DragMeasuresTheFingerInRingRadiiFromTheRingCentre) {
  struct Case {
    Vector2 offset;  // screen pixels from the ring's centre
    Vector2 input;
    Vector2 knob;  // anchored position, canvas units
    float handleRange = 1;
    float deadZone = 0;
    Axis axis = Axis::Both;
    Vector2 screen{1080, 1920};
    Vector2 ringSize{200, 200};
  } cases[] = {
      {{50, 0}, {0.5f, 0}, {50, 0}},                                                   // half a radius to the right
      {{-30, 40}, {-0.3f, 0.4f}, {-30, 40}},                                           // inside the ring, any direction
      {{300, 400}, {0.6f, 0.8f}, {60, 80}},                                            // past the rim: cut to length 1
      {{50, 0}, {0.5f, 0}, {100, 0}, -2},                                              // the knob travels |range| radii
      {{20, 20}, {0, 0}, {0, 0}, 1, -0.3f},                                            // inside |dead zone|
      {{30, 0}, {0, 0}, {0, 0}, 1, 0.3f},                                              // on the dead zone's edge
      {{40, 0}, {0.4f, 0}, {40, 0}, 1, 0.3f},                                          // just beyond it: unchanged
      {{30, 80}, {0.3f, 0}, {30, 0}, 1, 0, Axis::Horizontal},                          // horizontal only
      {{30, 80}, {0, 0.8f}, {0, 80}, 1, 0, Axis::Vertical},                            // vertical only
      {{300, 10}, {1, 0}, {100, 0}, 1, 0, Axis::Horizontal},                           // the cut comes after the axis
      {{25, 0}, {0.5f, 0}, {50, 0}, 1, 0, Axis::Both, {540, 960}},                     // half-size screen: 50 px radius
      {{75, 25}, {0.5f, 0.5f}, {75, 25}, 1, 0, Axis::Both, {1080, 1920}, {300, 100}},  // oval: each axis its own radius
      {{30, 40}, {0, 0}, {0, 0}, 1, 0, Axis::Both, {1080, 1920}, {0, 0}},  // a ring of no size measures nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    StickSetup setup;
    setup.screen = c.screen;
    setup.ringSize = c.ringSize;
    setup.configure = [&c](OnScreenStick& s) {
      s.handleRange = c.handleRange;
      s.deadZone = c.deadZone;
      s.axisOption = c.axis;
    };
    StickScene<OnScreenStick> f(setup);
    f.Down(f.Centre() + c.offset);
    ExpectNear(f.stick->input, c.input);
    ExpectNear(f.knob->AnchoredPosition(), c.knob);
    f.Up(f.Centre() + c.offset);
    ExpectNear(f.stick->input, {0, 0});
    ExpectNear(f.knob->AnchoredPosition(), {0, 0});
  }
}

TEST(OnScreenStick, SnappedValuesAreWholeStepsOrZeroByTheAngleFromStraightUp) {
  struct Case {
    Vector2 offset;
    float horizontal;
    float vertical;
    Axis axis = Axis::Both;
    bool snapHorizontal = true;
    bool snapVertical = true;
  } cases[] = {
      {FromUp(20, 80), 0, 1},                                                // near straight up: no sideways step
      {FromUp(30, 80), 1, 1},                                                // between the axes: a step on each
      {FromUp(70, 80), 1, 0},                                                // near level: no vertical step
      {FromUp(-160, 80), 0, -1},                                             // near straight down, left of it
      {FromUp(-120, 80), -1, -1},                                            // down and to the left
      {{-10, 70}, -1, 0, Axis::Horizontal},                                  // one axis: any sideways value is a step
      {{10, -70}, 0, -1, Axis::Vertical},                                    // likewise upright
      {FromUp(30, 80), 1, FromUp(30, 80).y / 100, Axis::Both, true, false},  // only the snapping axis changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    StickSetup setup;
    setup.configure = [&c](OnScreenStick& s) {
      s.axisOption = c.axis;
      s.snapHorizontal = c.snapHorizontal;
      s.snapVertical = c.snapVertical;
    };
    StickScene<OnScreenStick> f(setup);
    f.Down(f.Centre() + c.offset);
    EXPECT_NEAR(f.stick->HorizontalValue(), c.horizontal, 1e-5);
    EXPECT_NEAR(f.stick->VerticalValue(), c.vertical, 1e-5);
  }
}

TEST(OnScreenStick, CameraIsTheCanvasCameraOnlyForACameraDrawnCanvas) {
  using Mode = engine::Canvas::RenderMode;
  for (Mode mode : {Mode::Overlay, Mode::ScreenSpaceCamera, Mode::World}) {
    SCOPED_TRACE(static_cast<int>(mode));
    engine::Camera* canvasCamera = nullptr;
    StickSetup setup;
    setup.configure = [&](OnScreenStick& s) {
      engine::SceneObject& root = s.Owner().Root();
      canvasCamera = &root.AddChild("Camera").Add<engine::Camera>();
      root.Get<engine::Canvas>()->renderMode = mode;
      root.Get<engine::Canvas>()->camera = canvasCamera;
    };
    StickScene<OnScreenStick> f(setup);
    EXPECT_EQ(f.stick->camera, nullptr);
    f.Down(f.Centre() + Vector2{50, 0});
    EXPECT_EQ(f.stick->camera, mode == Mode::ScreenSpaceCamera ? canvasCamera : nullptr);
    ExpectNear(f.stick->input, {0.5f, 0});
  }
}

TEST(OnScreenStick, StickInNoCanvasLogsOneErrorAndThenMeasuresNothing) {
  StickSetup setup;
  setup.inCanvas = false;
  testing::internal::CaptureStderr();
  StickScene<orchard::FloatingJoystick> f(setup);
  f.Down(f.Centre());
  f.Drag(f.Centre() + Vector2{80, 0});
  EXPECT_EQ(f.stick->updown, 1);
  ExpectNear(f.stick->input, {0, 0});
  ExpectNear(f.ring->AnchoredPosition(), {0, 0});
  f.Up(f.Centre() + Vector2{80, 0});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.stick->updown, 0);
  EXPECT_NE(log.find("\"Root/Stick\""), std::string::npos) << log;
  EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
}

}  // namespace
