// A turn board says "No moves left" as soon as nine different fruits stand settled on it,
// with its tiles dimmed, while the game still ends when the rules' checks end it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameHost.h"
#include "content/NoMovesLeftShown.h"
#include "turn/GoManager6x1.h"

namespace {

using orchard::app::DrawItem;
using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::Key;

// Nine different values on the board, none switched off, and the board idle.
bool StuckInTrace(const nlohmann::json& turn) {
  std::set<int> values;
  for (const auto& column : turn["map"])
    for (const auto& value : column) values.insert(value.get<int>());
  return turn["isMove"] == 0 && turn["isMerge"] == 0 && values.size() == 9 && *values.begin() > 0;
}

// The items drawn with `text`: a label with a rim is drawn nine times, once without.
int Drawn(GameHost& host, const std::string& text) {
  int count = 0;
  for (const DrawItem& item : host.Draw().items)
    if (item.kind == DrawItem::Kind::Text && item.text == text) ++count;
  return count;
}

TEST(NoMovesLeft, ShowsAsSoonAsTheBoardIsStuckAndTheGameEndsOnTheRulesSchedule) {
  GameHost host;
  GameStart start;
  start.scene = "Scene6x1";
  start.seed = 3;
  start.trace = true;
  ASSERT_TRUE(host.Start(std::move(start)));
  const auto* shown =
      host.Runtime().ActiveScene()->FindBehaviour<orchard::content::NoMovesLeftShown<orchard::GoManager6x1>>();
  ASSERT_NE(shown, nullptr);
  const Key swipes[] = {Key::Left, Key::Left, Key::Up};  // this seed's board sticks within 20 s
  int stuckAt = -1, shownAt = -1, overAt = -1;
  for (int frame = 0; frame < 3000 && overAt < 0; ++frame) {
    if (frame >= 60 && (frame - 60) % 40 == 0) {
      const Key swipe = swipes[(frame - 60) / 40 % 3];
      host.PressKey(swipe);
      host.ReleaseKey(swipe);
    }
    host.StepFrame();
    const nlohmann::json trace = host.LastTrace();
    if (stuckAt < 0 && StuckInTrace(trace["turn"])) stuckAt = frame;
    if (shownAt < 0 && shown->Shown()) {
      shownAt = frame;
      EXPECT_GT(Drawn(host, "No moves left"), 0);
      for (const DrawItem& item : host.Draw().items)
        if (item.picture.rfind("fruits/", 0) == 0) {
          EXPECT_LT(item.color.r, 0.7f) << item.picture << " not dimmed";
        }
    }
    if (trace["gameOverPanel"].get<bool>()) overAt = frame;
  }
  ASSERT_GE(stuckAt, 0) << "the board never stuck";
  // In that frame or the next: the tiles' motions settle in their routines, after the frame ticks.
  EXPECT_GE(shownAt, stuckAt);
  EXPECT_LE(shownAt, stuckAt + 1);
  ASSERT_GT(overAt, shownAt) << "the game never ended, or ended before the board was stuck";
  EXPECT_LE(overAt - shownAt, 10 * 60 + 2);  // the rules' two five-second checks at most
  for (int frame = 0; frame < 30; ++frame) host.StepFrame();
  EXPECT_EQ(Drawn(host, "No moves left"), 1) << "only the game-over panel's reason should say it";
}

}  // namespace
