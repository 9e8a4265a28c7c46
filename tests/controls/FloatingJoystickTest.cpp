/*
 * Checks that FloatingJoystick calls its release subscribers in the order they were added, leaves
 * out a removed one, and lets them see the final deflection after the input has been reset but
 * before the press is marked as over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/FloatingJoystick.h"
#include "tests/controls/StickScene.h"

namespace {

using engine::Vector2;
using stick_scene::StickScene;

TEST(FloatingJoystick, ReleaseTellsSubscribersInOrderWhileStillPressedWithTheInputReset) {
  StickScene<orchard::FloatingJoystick> f;
  orchard::FloatingJoystick& stick = *f.stick;
  struct Seen {
    int updown;
    Vector2 input;
    float stopHor, stopVer;
    bool ringShown;
  };
  std::vector<Seen> seen;
  std::string order;
  stick.AddPUDE([&] {
    order += "a";
    seen.push_back({stick.updown, stick.input, stick.stopHor, stick.stopVer, f.RingShown()});
  });
  const auto removed = stick.AddPUDE([&] { order += "x"; });
  stick.AddPUDE([&] { order += "b"; });
  stick.RemovePUDE(removed);

  f.Down(f.Centre());
  f.Drag(f.Centre() + Vector2{60, -80});
  EXPECT_EQ(order, "");
  f.Up(f.Centre() + Vector2{60, -80});
  EXPECT_EQ(order, "ab");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].updown, 1);
  EXPECT_EQ(seen[0].input, (Vector2{0, 0}));
  // The drag of (60, -80) is 100 pixels long and reads as (0.6, -0.8), kept here although input is
  // already zero.
  EXPECT_FLOAT_EQ(seen[0].stopHor, 0.6f);
  EXPECT_FLOAT_EQ(seen[0].stopVer, -0.8f);
  EXPECT_FALSE(seen[0].ringShown);
  EXPECT_EQ(stick.updown, 0);

  f.Down(f.Centre());
  f.Up(f.Centre());
  EXPECT_EQ(order, "abab") << "every release, a tap too";
}

}  // namespace
