#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "score/Settlement2x1.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::ScoreInfo;
using orchard::Settlement2x1;
using score_fixture::AddRect;
using score_fixture::AddText;
using score_fixture::LabelAt;
using testing_support::TestRuntime;

// The second results screen: its buttons, and the score and best labels with a switched-off
// win-count node per drop scene under each.
SceneObject& AddScreen(engine::Scene& s) {
  SceneObject& screen = AddRect(s.CreateObject("Canvas"), "Settlement");
  screen.Add<Settlement2x1>();
  AddRect(screen, "Button").Add<engine::Button>();
  AddRect(screen, "Button1").Add<engine::Button>();
  SceneObject& labels = AddRect(AddRect(screen, "Score"), "Score");
  for (const char* line : {"Score", "Best"}) {
    SceneObject& label = AddText(labels, line, "authored").Owner();
    for (const char* node : {"2x1", "3x1", "4x1"}) {
      SceneObject& perScene = AddRect(label, node);
      AddRect(perScene, "0").SwitchOff();
      SceneObject& wins = AddRect(perScene, "1");
      AddText(wins, "1", "authored");
      wins.SwitchOff();
    }
  }
  return screen;
}

// One visit of the screen after a game `si`; what it shows.
struct Visit {
  std::string score, best;
  std::vector<std::string> shownNodes;  // active win-count nodes, as "Score/3x1/1 x2"
};

Visit Show(const ScoreInfo& si) {
  Settlement2x1::si = si;
  TestRuntime t;
  SceneObject* screen = nullptr;
  t.Load([&](engine::Scene& s) { screen = &AddScreen(s); }, "Scene10000x2x1");
  t.Step();
  const SceneObject& labels = *screen->Child("Score/Score");
  Visit v{LabelAt(labels, "Score"), LabelAt(labels, "Best"), {}};
  for (const char* line : {"Score", "Best"})
    for (const char* node : {"2x1", "3x1", "4x1"})
      for (const char* count : {"0", "1"}) {
        const std::string path = std::string(line) + "/" + node + "/" + count;
        if (labels.Child(path)->IsActive())
          v.shownNodes.push_back(path + (count[0] == '1' ? " " + LabelAt(labels, path + "/1") : ""));
      }
  return v;
}

TEST(Settlement2x1, RanksByScoreAloneAndShowsTheBestAsItStoodBefore) {
  Settlement2x1::best.clear();
  struct Step {
    ScoreInfo si;
    const char* score;
    const char* best;
    std::vector<std::string> nodes;
  };
  // A vector, not an array: g++ 12 at -O3 takes the array's strings for uninitialised.
  const std::vector<Step> steps = {
      // The first result is its own best.
      {{"Scene2x1", 300, 0, 0}, "300", "300", {"Score/2x1/0", "Best/2x1/1 x0"}},
      // A higher score with more wins replaces; the earlier best still shows.
      {{"Scene2x1", 500, 2, 0}, "500", "300", {"Score/2x1/1 x2", "Best/2x1/1 x0"}},
      // More wins but a lower score does not replace.
      {{"Scene2x1", 100, 5, 0}, "100", "500", {"Score/2x1/1 x5", "Best/2x1/1 x2"}},
      // An equal score does not replace either.
      {{"Scene2x1", 500, 9, 0}, "500", "500", {"Score/2x1/1 x9", "Best/2x1/1 x2"}},
      // Scene3x1 and Scene5x1 have their own bests and nodes ("4x1" for Scene5x1).
      {{"Scene3x1", 40, 1, 0}, "40", "40", {"Score/3x1/1 x1", "Best/3x1/1 x1"}},
      {{"Scene5x1", 60, 0, 0}, "60", "60", {"Score/4x1/0", "Best/4x1/1 x0"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.si.sceneName + " " + std::to_string(s.si.score));
    const Visit v = Show(s.si);
    EXPECT_EQ(v.score, s.score);
    EXPECT_EQ(v.best, s.best);
    EXPECT_EQ(v.shownNodes, s.nodes);
  }
  EXPECT_EQ(Settlement2x1::best.at("Scene2x1"), (ScoreInfo{"Scene2x1", 500, 2, 0}));
}

TEST(Settlement2x1, SceneWithoutANodeShowsNoWinsAndKeepsItsFirstBest) {
  Settlement2x1::best.clear();
  for (const ScoreInfo& si : {ScoreInfo{"Scene6x1", 100, 1, 0}, ScoreInfo{"Scene6x1", 900, 3, 0}}) {
    SCOPED_TRACE(si.score);
    const Visit v = Show(si);
    EXPECT_EQ(v.score, std::to_string(si.score));
    EXPECT_EQ(v.best, "100");
    EXPECT_TRUE(v.shownNodes.empty());
  }
  EXPECT_EQ(Settlement2x1::best.at("Scene6x1").score, 100);
}

TEST(Settlement2x1, ButtonsGoHomeOrReplayTheRecordedSceneAndWithNoRecordPlayAgainGoesHome) {
  struct Case {
    const char* button;
    const char* played;  // "" when the screen was opened with no game played
    const char* loads;
  } cases[] = {{"Button", "Scene3x1", "Scene0x0"}, {"Button1", "Scene3x1", "Scene3x1"}, {"Button1", "", "Scene0x0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " after " + c.played);
    Settlement2x1::si = {c.played, 1, 0, 0};
    TestRuntime t;
    for (const char* name : {"Scene0x0", "Scene3x1"}) t.runtime.RegisterScene(name, [](engine::Scene&) {});
    SceneObject* screen = nullptr;
    t.Load([&](engine::Scene& s) { screen = &AddScreen(s); });
    t.Step();
    screen->Child(c.button)->Get<engine::Button>()->Click();
    testing::internal::CaptureStderr();
    t.Step();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(t.runtime.LastFrame().loads, std::vector<std::string>{c.loads});
  }
}

}  // namespace
