#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "score/Settlement6x2.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::Settlement6x2;
using testing_support::TestRuntime;

constexpr std::initializer_list<const char*> kModes = {"Scene2x1", "Scene6x1", "Scene6x2"};

struct ResultsScene {
  TestRuntime t;
  SceneObject* screen = nullptr;

  ResultsScene() {
    for (const char* name : kModes) t.runtime.RegisterScene(name, [](engine::Scene&) {});
    // The menu needs a registration of its own because kModes holds just the playable scenes.
    t.runtime.RegisterScene("Scene0x0", [](engine::Scene&) {});
    t.Load([&](engine::Scene& s) { screen = &score_fixture::AddResultsScreen(s, kModes); }, "Scene10000x2x1");
  }
  engine::Button& ButtonOn(const char* name) const { return *screen->Child(name)->Get<engine::Button>(); }
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> shown;
    for (const char* name : kModes)
      if (screen->Child("Score")->Child(name)->IsActive()) shown.push_back(name);
    return shown;
  }
};

TEST(Settlement6x2, ShowsOnlyThePlayedScenesPanelHalfASecondIn) {
  Settlement6x2::score = {"Scene6x1", 300, 1, 0};
  ResultsScene s;
  s.t.Step(30);  // frames end at 0.017 s to 0.5 s
  EXPECT_TRUE(s.ShownPanels().empty());
  s.t.Step();
  EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"Scene6x1"});
}

TEST(Settlement6x2, PlayAgainReplaysTheRecordedSceneAndHomeGoesToTheMenu) {
  for (const char* played : kModes) {
    SCOPED_TRACE(played);
    Settlement6x2::score = {played, 10, 0, 0};
    ResultsScene s;
    s.t.Step();
    s.ButtonOn("Button1").Click();
    s.t.Step();
    EXPECT_EQ(s.t.runtime.ActiveSceneName(), played);
  }
  // The record still names "Scene6x2" from the last pass of the loop, so reaching the menu shows
  // that this button does not follow the record.
  ResultsScene s;
  s.t.Step();
  s.ButtonOn("Button").Click();
  s.t.Step();
  EXPECT_EQ(s.t.runtime.ActiveSceneName(), "Scene0x0");
}

// The record is stored before the scene's first frame, so a way out taken at once (a tap,
// Escape, a closed window or a kill, which end the scene or the process) cannot lose it.
TEST(Settlement6x2, StoresTheResultAsItOpensSoLeavingAtOnceKeepsIt) {
  for (const char* way : {"Button", "Button1"}) {
    SCOPED_TRACE(way);
    Settlement6x2::score = {"Scene6x1", 900, 2, 0};
    ResultsScene s;
    engine::SettingsStore& store = s.t.runtime.Settings();
    EXPECT_EQ(store.Read("Scene6x1score"), 900);
    EXPECT_EQ(store.Read("Scene6x1guaCount"), 2);
    s.t.Step();  // the first frame, whose start steps wire the buttons
    s.ButtonOn(way).Click();
    s.t.Step();
    EXPECT_NE(s.t.runtime.ActiveSceneName(), "Scene10000x2x1");
    EXPECT_EQ(store.Read("Scene6x1score"), 900);
  }
}

TEST(Settlement6x2, ResultsSceneOpenedWithoutAGameShowsNoPanelAndPlayAgainGoesHome) {
  Settlement6x2::score = {};
  ResultsScene s;
  s.t.Step(60);
  EXPECT_TRUE(s.ShownPanels().empty());
  EXPECT_TRUE(s.t.runtime.Settings().Values().empty());  // no record of a scene ""
  s.ButtonOn("Button1").Click();
  testing::internal::CaptureStderr();
  s.t.Step();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no scene "" asked for
  EXPECT_EQ(s.t.runtime.ActiveSceneName(), "Scene0x0");
}

}  // namespace
