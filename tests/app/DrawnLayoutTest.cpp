// Layouts the rules leave to the drawing, checked on the host's draw list: score pop-ups shown
// together, the results screen before its panel shows.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "score/Score6x2.h"
#include "score/Settlement6x2.h"
#include "tests/support/DrawnBounds.h"

namespace {

using orchard::app::DrawItem;
using orchard::app::GameHost;
using orchard::app::GameStart;
using testing_support::Bounds;
using testing_support::OnScreen;

void Begin(GameHost& host, const std::string& scene, engine::Vector2 screen = {1080, 1920}) {
  GameStart start;
  start.scene = scene;
  start.seed = 3;
  start.screenSize = screen;
  ASSERT_TRUE(host.Start(std::move(start)));
  host.StepFrame();
}

// The drawn box of each text, by text; the last item of a text is the label, its rim comes before.
std::map<std::string, Bounds> TextBoxes(GameHost& host) {
  std::map<std::string, Bounds> boxes;
  for (const DrawItem& item : host.Draw().items)
    if (item.kind == DrawItem::Kind::Text) boxes[item.text] = OnScreen(item);
  return boxes;
}

TEST(DrawnLayout, ScorePopupsShownTogetherNeverOverlap) {
  GameHost host;
  Begin(host, "Scene6x1");
  auto* keeper = host.Runtime().ActiveScene()->FindBehaviour<orchard::Score6x2>();
  ASSERT_NE(keeper, nullptr);
  // Two merges scored in one frame, then a third while they still rise.
  keeper->ScoreAdd(64);
  keeper->ScoreAdd(8);
  host.StepFrame();
  for (int frame = 0; frame < 10; ++frame) host.StepFrame();
  keeper->ScoreAdd(16);
  host.StepFrame();
  const std::map<std::string, Bounds> boxes = TextBoxes(host);
  const std::vector<std::string> popups{"+ 64", "+ 8", "+ 16"};
  for (const std::string& popup : popups) ASSERT_TRUE(boxes.count(popup)) << popup << " is not drawn";
  for (std::size_t a = 0; a < popups.size(); ++a)
    for (std::size_t b = a + 1; b < popups.size(); ++b)
      EXPECT_FALSE(boxes.at(popups[a]).Overlaps(boxes.at(popups[b]))) << popups[a] << " over " << popups[b];
}

// The results panel shows half a second in, as ever; until then its place shows the played
// board's panel and title, and once it shows the title is drawn once, by the panel.
TEST(DrawnLayout, TheResultsScreenShowsThePlayedBoardsTitleFromItsFirstFrame) {
  orchard::Settlement6x2::score = {"Scene3x1", 100, 0, 0};
  GameHost host;
  Begin(host, "Scene10000x2x1");
  auto titlesDrawn = [&host] {
    int titles = 0;
    for (const DrawItem& item : host.Draw().items)
      if (item.kind == DrawItem::Kind::Text && item.text == "Drop & merge: big fruit") ++titles;
    return titles;
  };
  const engine::SceneObject* panel = host.Runtime().ActiveScene()->FindObject(
      [](const engine::SceneObject& o) { return o.Path() == "Canvas/Settlement/Score/Scene3x1"; });
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_EQ(titlesDrawn(), 1);
  int frames = 1;
  for (; frames < 60 && !panel->IsActive(); ++frames) host.StepFrame();
  EXPECT_NEAR(frames, 30, 1) << "the panel keeps its half second";
  host.StepFrame();
  EXPECT_EQ(titlesDrawn(), 1);
  orchard::Settlement6x2::score = {};  // the record is a class static: leave none to later tests
}

}  // namespace
