// Every scene on the screen shapes players have: tall phones, a wide desktop window, a
// squarish tablet window. The play area stays whole and undistorted, the background
// covers the whole screen without stretching, and the buttons stay on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "tests/support/DrawnBounds.h"

namespace {

using orchard::app::DrawItem;
using orchard::app::GameHost;
using orchard::app::GameStart;

using testing_support::Bounds;
using testing_support::OnScreen;

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The pictures that must show whole: the board, the buttons and the score plate.
bool MustShowWhole(const std::string& picture) {
  for (const char* start : {"ui/board_frame", "ui/drop_grid", "ui/button_", "ui/score_plate"})
    if (StartsWith(picture, start)) return true;
  return false;
}

TEST(ScreenShapes, EveryScenePlaysWholeAndUndistortedOnEveryScreenShape) {
  const engine::Vector2 screens[] = {{1080, 2340}, {1080, 2400}, {1920, 1080}, {2340, 1080}, {600, 800}, {1080, 1920}};
  for (const char* scene : {"Scene0x0", "Scene6x1", "Scene6x2", "Scene2x1", "Scene1x1", "Scene3x1", "Scene10000x2x1"}) {
    for (const engine::Vector2 screen : screens) {
      SCOPED_TRACE(::testing::Message() << scene << " on " << screen.x << "x" << screen.y);
      GameHost host;
      GameStart start;
      start.scene = scene;
      start.seed = 3;
      start.screenSize = screen;
      ASSERT_TRUE(host.Start(std::move(start)));
      for (int frame = 0; frame < 60; ++frame) host.StepFrame();  // the boards have filled
      int backgrounds = 0, whole = 0;
      for (const DrawItem& item : host.Draw().items) {
        if (item.kind != DrawItem::Kind::Picture) continue;
        SCOPED_TRACE(item.picture);
        const Bounds b = OnScreen(item);
        if (StartsWith(item.picture, "ui/bg_")) {
          ++backgrounds;
          EXPECT_LE(b.left, 0.5f);
          EXPECT_LE(b.bottom, 0.5f);
          EXPECT_GE(b.right, screen.x - 0.5f);
          EXPECT_GE(b.top, screen.y - 0.5f);
          // Its own shape, cut at two edges: the wide composition on a landscape screen.
          const bool landscape = screen.x > screen.y;
          EXPECT_EQ(item.picture.ends_with("_wide"), landscape);
          EXPECT_NEAR(b.Width() / b.Height(), landscape ? 2.0f : 9.0f / 16, 0.005f);
        } else if (MustShowWhole(item.picture)) {
          ++whole;
          EXPECT_GE(b.left, -0.5f);
          EXPECT_GE(b.bottom, -0.5f);
          EXPECT_LE(b.right, screen.x + 0.5f);
          EXPECT_LE(b.top, screen.y + 0.5f);
        }
        if (StartsWith(item.picture, "ui/board_frame")) {
          EXPECT_NEAR(b.Width(), b.Height(), 0.5f);
        }
        if (item.picture == "ui/drop_grid") {
          EXPECT_NEAR(b.Width() / b.Height(), 600.0f / 1025, 0.005f);
        }
      }
      EXPECT_EQ(backgrounds, 1);
      EXPECT_GE(whole, 2);  // at least a board or a button row and the sound button
    }
  }
}

// A phone's notch and gesture bar: the score, its buttons and the panels keep clear of them.
TEST(ScreenShapes, TheScoreAndButtonsKeepInsideThePhonesSafeArea) {
  const engine::Vector2 screen{1080, 2340};
  const engine::ScreenInsets safe{30, 90, 40, 140};  // left, bottom, right, top
  for (const char* scene : {"Scene0x0", "Scene6x1", "Scene2x1", "Scene10000x2x1"}) {
    SCOPED_TRACE(scene);
    GameHost host;
    GameStart start;
    start.scene = scene;
    start.screenSize = screen;
    ASSERT_TRUE(host.Start(std::move(start)));
    host.SetSafeArea(safe);
    host.StepFrame();
    int checked = 0;
    for (const DrawItem& item : host.Draw().items) {
      if (!StartsWith(item.picture, "ui/button_") && item.picture != "ui/score_plate") continue;
      SCOPED_TRACE(item.picture);
      const Bounds b = OnScreen(item);
      EXPECT_GE(b.left, safe.left - 0.5f);
      EXPECT_GE(b.bottom, safe.bottom - 0.5f);
      EXPECT_LE(b.right, screen.x - safe.right + 0.5f);
      EXPECT_LE(b.top, screen.y - safe.top + 0.5f);
      ++checked;
    }
    EXPECT_GE(checked, 1);
  }
}

// The play area keeps its size from the screen's narrower side: the same fraction of the
// width on every portrait screen, and of the height on every wider one.
TEST(ScreenShapes, TheBoardScalesWithTheScreensNarrowerSide) {
  const auto boardWidth = [](engine::Vector2 screen) {
    GameHost host;
    GameStart start;
    start.scene = "Scene2x1";
    start.screenSize = screen;
    EXPECT_TRUE(host.Start(std::move(start)));
    host.StepFrame();
    for (const DrawItem& item : host.Draw().items)
      if (item.picture == "ui/drop_grid") return OnScreen(item).Width();
    return 0.0f;
  };
  const float reference = boardWidth({1080, 1920});
  ASSERT_GT(reference, 0);
  EXPECT_NEAR(boardWidth({1080, 2400}), reference, 0.5f);                // taller: the same width
  EXPECT_NEAR(boardWidth({1920, 1080}), reference * 1080 / 1920, 0.5f);  // wider: fits the height
  EXPECT_NEAR(boardWidth({600, 800}), reference * 800 / 1920, 0.5f);
}

}  // namespace
