#include <gtest/gtest.h>

#include "controls/StickAngle.h"

namespace {

TEST(StickAngle, SignedDegreesFromRightWithLeftAlwaysPositive) {
  struct Case {
    engine::Vector2 v;
    float degrees;
  } cases[] = {
      {{0, 0}, 0},         // no vector
      {{0, 9.9e-6f}, 0},   // shorter than 0.00001 counts as none
      {{0, 1.1e-5f}, 90},  // just longer: a real direction
      {{1, 0}, 0},         // right
      {{0, 1}, 90},        // up
      {{-1, 0}, 180},      // left
      {{-1, -0.0f}, 180},  // -0 is not negative: still 180, never -180
      {{0, -1}, -90},      // down
      {{3, 3}, 45},        // length does not matter
      {{-1, -1}, -135},    // down-left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
    EXPECT_FLOAT_EQ(orchard::StickAngle(c.v), c.degrees);
  }
}

}  // namespace
