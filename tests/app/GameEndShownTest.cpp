// What the player sees as a drop game ends, drawn through the game host: the fruit that did
// not fit stays inside the well's frame, the countdown's digit is gone, and the game-over panel
// says why the game ended.

#include <gtest/gtest.h>

#include <string>

#include "app/GameHost.h"
#include "drop/CountdownDigit.h"
#include "tests/support/DrawnBounds.h"

namespace {

using orchard::app::DrawItem;
using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::Key;
using testing_support::Bounds;
using testing_support::OnScreen;

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

struct GameEnd {
  const char* how;
  int seed;
  int dropEvery;  // frames between fast drops from frame 40; 0: nobody plays
  const char* reason;
};

TEST(GameEndShown, TheLastFruitStaysInTheWellTheDigitGoesAndThePanelSaysWhy) {
  const GameEnd ends[] = {
      {"fast drops overflow a column while the countdown runs", 11, 30, "The well is full"},
      {"unattended, the countdown runs out", 5, 0, "Time's up"},
  };
  for (const GameEnd& end : ends) {
    SCOPED_TRACE(end.how);
    GameHost host;
    GameStart start;
    start.scene = "Scene2x1";
    start.seed = static_cast<std::uint64_t>(end.seed);
    start.trace = true;
    ASSERT_TRUE(host.Start(std::move(start)));
    host.StepFrame();
    for (int frame = 1; frame < 20000 && !host.LastTrace().value("gameOverPanel", false); ++frame) {
      if (end.dropEvery && frame >= 40 && (frame - 40) % end.dropEvery == 0) {
        host.PressKey(Key::Down);
        host.ReleaseKey(Key::Down);
      }
      host.StepFrame();
    }
    ASSERT_TRUE(host.LastTrace().value("gameOverPanel", false)) << "the game never ended";
    for (int more = 0; more < 30; ++more) host.StepFrame();  // the panel has grown

    const orchard::app::DrawList drawn = host.Draw();
    const DrawItem* well = nullptr;
    for (const DrawItem& item : drawn.items)
      if (item.picture == "ui/drop_grid") well = &item;
    ASSERT_NE(well, nullptr);
    const Bounds frameBounds = OnScreen(*well);
    bool reasonShown = false;
    for (const DrawItem& item : drawn.items) {
      if (StartsWith(item.picture, "fruits/")) {
        EXPECT_TRUE(OnScreen(item).Inside(frameBounds, 1)) << item.picture << " drawn outside the well";
      }
      if (item.kind == DrawItem::Kind::Text && item.text == end.reason) reasonShown = true;
    }
    const auto* digit = host.Runtime().ActiveScene()->FindBehaviour<orchard::CountdownDigit>();
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->Shown(), 0) << "the countdown still shows";
    EXPECT_TRUE(reasonShown) << "the panel does not say \"" << end.reason << "\"";
  }
}

}  // namespace
