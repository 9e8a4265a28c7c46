#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyInput.h"
#include "content/ModeScene.h"
#include "controls/FloatingJoystick1x1.h"
#include "controls/FloatingJoystick6x1.h"
#include "tests/support/RunOrchard.h"
#include "tests/support/TestRuntime.h"

namespace {

using orchard::FloatingJoystick1x1;
using orchard::FloatingJoystick6x1;
using orchard::app::Key;
using orchard::app::KeyGestures;
using orchard::content::StickKind;
using testing_support::TestRuntime;

// A canvas with the game's own stick of one kind; the stick's move events are logged
// as "<move>@<frame>".
struct StickFixture {
  TestRuntime t;
  KeyGestures keys;
  std::vector<std::string> moves;
  engine::Vector2 centre;

  explicit StickFixture(StickKind kind) {
    t.Load([kind](engine::Scene& s) { orchard::content::AddStick(orchard::content::AddCanvas(s), kind); });
    if (auto* four = t.Scene().FindBehaviour<FloatingJoystick6x1>()) {
      four->MoveRightEvent.Add([this] { Log("Right"); });
      four->MoveLeftEvent.Add([this] { Log("Left"); });
      four->MoveUpEvent.Add([this] { Log("Up"); });
      four->MoveDownEvent.Add([this] { Log("Down"); });
    }
    if (auto* steer = t.Scene().FindBehaviour<FloatingJoystick1x1>()) {
      steer->MoveRightEvent.Add([this] { Log("Right"); });
      steer->MoveLeftEvent.Add([this] { Log("Left"); });
      steer->MoveDropEvent.Add([this] { Log("Drop"); });
    }
    t.Step();  // the sticks' start steps
    moves.clear();
    if (engine::SceneObject* stick = t.Scene().FindByPathSuffix("Stick"))
      centre = stick->Get<engine::RectTransform>()->ScreenCenter();
  }
  void Log(const std::string& move) { moves.push_back(move + "@" + std::to_string(t.Scene().Frame())); }
  // One frame as the front ends run it.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      keys.BeforeFrame(t.runtime);
      t.Step();
    }
  }
  std::string At(int frameFromNow) const { return std::to_string(t.Scene().Frame() + frameFromNow); }
};

TEST(KeyGestures, AnArrowOnATurnBoardIsOneSwipeInItsDirection) {
  struct Case {
    Key key;
    const char* move;
  } cases[] = {
      {Key::Right, "Right"},
      {Key::Left, "Left"},
      {Key::Up, "Up"},  // screen up: the swipe runs up the screen
      {Key::Down, "Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    StickFixture f(StickKind::FourWay);
    ASSERT_NE(f.t.Scene().FindBehaviour<FloatingJoystick6x1>(), nullptr);
    const std::string release = f.At(2);  // down in the first frame, drag and up in the second
    f.keys.Press(c.key, f.t.runtime);
    f.Frame(30);  // the key is still held: a swipe ends by itself
    f.keys.Release(c.key, f.t.runtime);
    f.Frame(5);
    EXPECT_EQ(f.moves, std::vector<std::string>{std::string(c.move) + "@" + release});
  }
}

TEST(KeyGestures, ArrowsOnTheDropBoardSteerExactlyAsAHeldFingerDoes) {
  struct Case {
    const char* name;
    Key key;
    int heldFrames;          // 0: pressed and released before a frame runs
    engine::Vector2 finger;  // the same gesture by finger: where it is held
  } cases[] = {
      {"a tap of Right is one step", Key::Right, 0, {1000, 0}},
      {"Right held repeats as the stick repeats", Key::Right, 70, {1000, 0}},
      {"Left held", Key::Left, 40, {-1000, 0}},
      {"Down is one fast drop, never repeated", Key::Down, 70, {0, -1000}},
      {"a tap of Down", Key::Down, 0, {0, -1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StickFixture byKey(StickKind::Steering);
    ASSERT_NE(byKey.t.Scene().FindBehaviour<FloatingJoystick1x1>(), nullptr);
    byKey.keys.Press(c.key, byKey.t.runtime);
    if (c.heldFrames == 0) byKey.keys.Release(c.key, byKey.t.runtime);
    byKey.Frame(std::max(c.heldFrames, 1));
    byKey.keys.Release(c.key, byKey.t.runtime);
    byKey.Frame(60);

    // A finger pushed far past the ring's rim gives the stick the same full-length input.
    StickFixture byFinger(StickKind::Steering);
    byFinger.t.Down(byFinger.centre.x, byFinger.centre.y);
    byFinger.t.Drag(byFinger.centre.x + c.finger.x, byFinger.centre.y + c.finger.y);
    byFinger.Frame(std::max(c.heldFrames, 1));
    byFinger.t.Up(byFinger.centre.x + c.finger.x, byFinger.centre.y + c.finger.y);
    byFinger.Frame(60);

    EXPECT_FALSE(byKey.moves.empty());
    EXPECT_EQ(byKey.moves, byFinger.moves);
  }
}

TEST(KeyGestures, UpHasNoMoveOnTheDropBoardAndANewArrowEndsTheHeldOne) {
  StickFixture f(StickKind::Steering);
  f.keys.Press(Key::Up, f.t.runtime);
  f.Frame(40);
  EXPECT_TRUE(f.moves.empty());

  const std::string first = f.At(1), second = f.At(11);
  f.keys.Press(Key::Right, f.t.runtime);
  f.Frame(10);
  f.keys.Press(Key::Left, f.t.runtime);  // Right is still down
  f.Frame(10);
  f.keys.Release(Key::Right, f.t.runtime);  // no longer the held gesture: nothing happens
  f.Frame(5);
  EXPECT_EQ(f.moves, (std::vector<std::string>{"Right@" + first, "Left@" + second}));
}

TEST(KeyGestures, EscapeGoesHomeFromAModeSceneAndAsksToQuitInTheMenu) {
  TestRuntime t;
  t.runtime.RegisterScene("Scene0x0", [](engine::Scene&) {});
  t.Load([](engine::Scene&) {}, "Scene6x2");
  KeyGestures keys;
  EXPECT_FALSE(keys.Press(Key::Escape, t.runtime));
  t.Step();
  EXPECT_EQ(t.runtime.ActiveSceneName(), "Scene0x0");
  EXPECT_EQ(t.runtime.LastFrame().loads, std::vector<std::string>{"Scene0x0"});  // the trace sees it
  EXPECT_TRUE(keys.Press(Key::Escape, t.runtime));
  EXPECT_FALSE(keys.Press(Key::Left, t.runtime));  // a scene without a stick ignores arrows
  keys.BeforeFrame(t.runtime);
  t.Step();
}

// The script's keys through the headless runner, read back from the falling fruit's column.
TEST(KeyGestures, ScriptKeysStepOnceAndHeldKeysRepeatOnTheDropBoard) {
  const auto r =
      testing_support::RunOrchard({"--headless", "--frames", "100", "--seed", "4", "--scene", "Scene2x1", "--trace",
                                   "-", "--input", "-", "--data-dir", testing_support::TempDirectory("dropkeys")},
                                  "at 40 key Right\nat 50 keydown Right\nat 90 keyup Right\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto frames = r.Frames();
  auto column = [&](int frame) { return frames.at(frame)["drop"]["falling"].at(0)["x"].get<float>(); };
  const float start = column(39);
  ASSERT_LE(start, 2) << "the fruit must have room for three steps";
  EXPECT_EQ(column(40), start + 1);  // the tap: one step
  EXPECT_EQ(column(49), start + 1);
  EXPECT_EQ(column(50), start + 2);  // held: one step at once
  EXPECT_EQ(column(70), start + 2);  // and no repeat before 0.4 s
  EXPECT_EQ(column(99), 5);          // then repeats up to the right edge
}

}  // namespace
