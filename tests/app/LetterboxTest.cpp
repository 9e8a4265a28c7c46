#include <gtest/gtest.h>

#include "app/Letterbox.h"

namespace {

using orchard::app::Letterbox;

TEST(Letterbox, FitsTheLargestCentredPortraitAreaIntoAnyWindow) {
  struct Case {
    int width, height;
    Letterbox area;
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},   // exactly 9:16: no bars
      {2160, 3840, {0, 0, 2160, 3840}},   // a high-density drawable of the same window
      {1000, 1000, {218, 0, 563, 1000}},  // square: bars left and right, 562.5 rounds up
      {1920, 1080, {656, 0, 608, 1080}},  // landscape desktop
      {500, 2000, {0, 555, 500, 889}},    // taller than a phone: bars above and below
      {9, 16, {0, 0, 9, 16}},             // the smallest whole 9:16 area
      {1, 1000, {0, 499, 1, 2}},          // a sliver still gets an area
      {0, 1000, {0, 0, 0, 0}},            // a minimised window has none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const Letterbox box = Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(box.x, c.area.x);
    EXPECT_EQ(box.y, c.area.y);
    EXPECT_EQ(box.width, c.area.width);
    EXPECT_EQ(box.height, c.area.height);
    EXPECT_LE(box.x + box.width, c.width);
    EXPECT_LE(box.y + box.height, c.height);
  }
}

TEST(Letterbox, ScreenPointsRunUpwardFromTheAreasBottomLeft) {
  const Letterbox box = Letterbox::Fit(1000, 1000);  // area x 218..781, y 0..1000
  struct Case {
    engine::Vector2 drawable, screen;
  } cases[] = {
      {{218, 1000}, {0, 0}},           // the area's bottom-left corner
      {{781, 0}, {563, 1000}},         // its top-right corner
      {{499.5f, 500}, {281.5f, 500}},  // the middle
      {{100, 900}, {-118, 100}},       // in the left bar: left of the screen, not clamped to its edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drawable.x << "," << c.drawable.y);
    EXPECT_EQ(box.ToScreen(c.drawable), c.screen);
  }
}

}  // namespace
