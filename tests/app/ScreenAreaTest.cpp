#include <gtest/gtest.h>

#include "app/ScreenArea.h"

namespace {

using orchard::app::ScreenArea;

TEST(ScreenArea, IsTheWholeDrawableOfAnyShape) {
  struct Case {
    int width, height;
    ScreenArea area;
  } cases[] = {
      {1080, 2340, {0, 0, 1080, 2340}},  // a tall phone
      {1920, 1080, {0, 0, 1920, 1080}},  // landscape desktop
      {0, 1000, {0, 0, 0, 0}},           // a minimised window has none
      {1000, -1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const ScreenArea area = ScreenArea::Whole(c.width, c.height);
    EXPECT_EQ(area.x, c.area.x);
    EXPECT_EQ(area.y, c.area.y);
    EXPECT_EQ(area.width, c.area.width);
    EXPECT_EQ(area.height, c.area.height);
  }
}

TEST(ScreenArea, ScreenPointsRunUpwardFromTheAreasBottomLeft) {
  const ScreenArea area{100, 0, 600, 1000};
  struct Case {
    engine::Vector2 drawable, screen;
  } cases[] = {
      {{100, 1000}, {0, 0}},     // the area's bottom-left corner
      {{700, 0}, {600, 1000}},   // its top-right corner
      {{400, 500}, {300, 500}},  // the middle
      {{50, 900}, {-50, 100}},   // left of the area: left of the screen, not clamped to its edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drawable.x << "," << c.drawable.y);
    EXPECT_EQ(area.ToScreen(c.drawable), c.screen);
  }
}

}  // namespace
