/*
 * Checks how a results panel ranks a game against the scene's stored best, what it shows and what
 * reaches the settings. A test makes a ResultsVisit, may store an earlier best, then calls Show,
 * which loads the results scene and steps until the panel is on. After that it compares the
 * panel's labels and nodes with the stored values. The later tests put a file or a fake storage
 * under the settings, to check restarts, failing writes and the number of writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Runtime.h"
#include "engine/SettingsFile.h"
#include "score/Settlement6x2.h"
#include "score/SettlementCtrl6x2.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/FakeSettingsStorage.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using orchard::ScoreInfo;
using orchard::Settlement6x2;
using score_fixture::LabelAt;
using testing_support::FakeSettings;
using testing_support::FakeSettingsStorage;
using testing_support::TestRuntime;

struct Best {
  std::int32_t score, wins;
};

// The results scene of one game, on a runtime whose settings store the test chooses.
struct ResultsVisit {
  TestRuntime t;
  // Null until Show, which points it into the newly loaded scene. The Shown helpers dereference it
  // unchecked, so Show must come first.
  SceneObject* panel = nullptr;

  // Without a store the runtime keeps its own. A given one goes in before the scene loads, since
  // the result is stored as the scene opens.
  explicit ResultsVisit(std::unique_ptr<engine::SettingsStore> store = nullptr) {
    if (store) t.runtime.SetSettings(std::move(store));
  }
  // The record must be set before the load, which already uses it. Its sceneName must be one of
  // the two panels built here.
  void Show(const ScoreInfo& record) {
    Settlement6x2::score = record;
    SceneObject* screen = nullptr;
    t.Load(
        [&](engine::Scene& s) {
          screen = &score_fixture::AddResultsScreen(s, {"Scene2x1", "Scene6x1"});
        },
        "Scene10000x2x1");
    panel = screen->Child("Score")->Child(record.sceneName);
    ASSERT_NE(panel, nullptr);
    // The panel comes on about half a second in, at frame 31, so 60 steps leave room.
    t.StepUntil([&] { return panel->IsActive(); }, 60);
  }
  // Keys are the scene name plus a suffix, such as "Scene6x1score". Call it before Show for the
  // values to count as the earlier best.
  void Store(const std::string& scene, Best best) {
    t.runtime.Settings().Write(scene + "score", best.score);
    t.runtime.Settings().Write(scene + "guaCount", best.wins);
  }
  Best Stored(const std::string& scene) {
    return {t.runtime.Settings().Read(scene + "score"), t.runtime.Settings().Read(scene + "guaCount")};
  }
  // Joins two labels, so "900" and "x1" read as "900 x1".
  std::string ShownBest() const { return LabelAt(*panel, "Best") + " " + LabelAt(*panel, "Best/1"); }
  // The caption that can be seen above the best, and whether "New best!" shows.
  std::string ShownCaption() const {
    if (panel->Child("PreviousBest")->IsActive()) return LabelAt(*panel, "PreviousBest");
    // This caption counts as hidden by its alpha, not by being switched off, so a transparent one
    // gives "".
    return panel->Child("BestCaption")->Get<engine::Text>()->color.a > 0 ? LabelAt(*panel, "BestCaption") : "";
  }
  bool NewBestShown() const { return panel->Child("NewBest")->IsActive(); }
};

// A record beaten shows as the previous best under "New best!".
TEST(SettlementCtrl6x2, RanksByWinsFirstThenScoreAndShowsTheBestAsItStoodBefore) {
  // In the second case 2 wins beat 1, so 200 x2 is stored although 900 is the higher score, while
  // the panel still shows "900 x1".
  struct Case {
    const char* name;
    std::optional<Best> before;  // none: the scene's first result
    Best result;
    Best after;
    const char* shownBest;
    bool newBest;
    const char* caption;
  } cases[] = {
      {"first result is its own best", std::nullopt, {300, 1}, {300, 1}, "300 x1", true, "Best"},
      {"more wins, lower score replaces", Best{900, 1}, {200, 2}, {200, 2}, "900 x1", true, "Previous best"},
      {"fewer wins, higher score is not stored", Best{200, 2}, {900, 1}, {200, 2}, "200 x2", false, "Best"},
      {"same wins, higher score replaces", Best{200, 1}, {300, 1}, {300, 1}, "200 x1", true, "Previous best"},
      {"same wins, lower score is not stored", Best{300, 1}, {200, 1}, {300, 1}, "300 x1", false, "Best"},
      {"a tie rewrites the same values", Best{300, 1}, {300, 1}, {300, 1}, "300 x1", false, "Best"},
      {"a first result without wins", std::nullopt, {0, 0}, {0, 0}, "0 x0", false, "Best"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime for each case, so that cases without an earlier best do not meet the one
    // before.
    ResultsVisit v;
    if (c.before) v.Store("Scene6x1", *c.before);
    v.Store("Scene2x1", {5000, 9});  // another mode's record is neither read nor touched
    v.Show({"Scene6x1", c.result.score, c.result.wins, 0});
    EXPECT_EQ(LabelAt(*v.panel, "Score"), std::to_string(c.result.score));
    EXPECT_EQ(v.ShownBest(), c.shownBest);
    EXPECT_EQ(v.NewBestShown(), c.newBest);
    EXPECT_EQ(v.ShownCaption(), c.caption);
    const Best after = v.Stored("Scene6x1");
    EXPECT_EQ(after.score, c.after.score);
    EXPECT_EQ(after.wins, c.after.wins);
    EXPECT_EQ(v.Stored("Scene2x1").score, 5000);
  }
}

TEST(SettlementCtrl6x2, ShowsTheNoWinNodeOrTheWinCount) {
  struct Case {
    std::int32_t wins;
    bool noWinNode;
    const char* count;  // the label of "1/1", when shown
  } cases[] = {
      {0, true, nullptr},   // a game without wins
      {-1, true, nullptr},  // not a real count, shown as none
      {1, false, "x1"},
      {2, false, "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wins);
    ResultsVisit v;
    v.Show({"Scene2x1", 64, c.wins, 0});
    EXPECT_EQ(v.panel->Child("Score/0")->IsActive(), c.noWinNode);
    EXPECT_EQ(v.panel->Child("Score/1")->IsActive(), !c.noWinNode);
    // LabelAt also reads labels that are switched off, so the count is compared only where its
    // node should show.
    if (c.count) {
      EXPECT_EQ(LabelAt(*v.panel, "Score/1/1"), c.count);
    }
  }
}

// Both visits share one runtime, so the 400 x1 stored by the first is the earlier best of the
// second, which 50 x0 does not beat.
TEST(SettlementCtrl6x2, NewBestIsShownOnTheNextVisit) {
  ResultsVisit v;
  v.Store("Scene6x1", {100, 0});
  v.Show({"Scene6x1", 400, 1, 0});
  EXPECT_EQ(v.ShownBest(), "100 x0");
  v.Show({"Scene6x1", 50, 0, 0});
  EXPECT_EQ(v.ShownBest(), "400 x1");
}

using testing_support::TempDir;

TEST(SettlementCtrl6x2, BestIsFlushedAndSurvivesARestart) {
  TempDir dir;
  {
    // The inner scope destroys this store before another opens the same directory, so the values
    // read below must come from the files.
    ResultsVisit v(std::make_unique<engine::SettingsStore>(std::make_unique<engine::SettingsFile>(dir.path)));
    v.Show({"Scene6x1", 1024, 1, 0});
  }
  engine::SettingsStore again(std::make_unique<engine::SettingsFile>(dir.path));
  EXPECT_EQ(again.Read("Scene6x1score"), 1024);
  EXPECT_EQ(again.Read("Scene6x1guaCount"), 1);
}

TEST(SettlementCtrl6x2, UnwritableStoreKeepsTheGamePlayableAndSaysSoOnce) {
  struct Case {
    const char* name;
    std::optional<std::string> earlier;  // the store of an earlier run
  } cases[] = {
      {"a new best over an earlier record", "{\n  \"Scene6x1guaCount\": 0,\n  \"Scene6x1score\": 100\n}\n"},
      {"the scene's first result, which ranks itself twice", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = FakeSettings(c.earlier);
    state->writeProblem = "No space left on device";
    ResultsVisit v(std::make_unique<engine::SettingsStore>(std::make_unique<FakeSettingsStorage>(state)));
    v.t.runtime.RegisterScene("Scene6x1", [](engine::Scene&) {});
    // Capturing starts before Show, because the failing write happens during the visit.
    testing::internal::CaptureStderr();
    v.Show({"Scene6x1", 700, 2, 0});
    const std::string messages = testing::internal::GetCapturedStderr();
    // Counts line ends, so exactly one line of output may appear, even when the first result is
    // its own best.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find("cannot save settings"), std::string::npos) << messages;

    EXPECT_EQ(LabelAt(*v.panel, "Score"), "700");
    EXPECT_EQ(v.Stored("Scene6x1").score, 700);  // kept for the rest of the run
    EXPECT_EQ(v.ShownBest(), c.earlier ? "100 x0" : "700 x2");
    // The fake refuses a write before touching its text, so the earlier text, or none, must still
    // be there.
    EXPECT_EQ(state->stored.text, c.earlier);
    // Climbs from the panel over "Score" to the screen, which holds the buttons.
    v.panel->Parent()->Parent()->Child("Button1")->Get<engine::Button>()->Click();
    v.t.Step();
    EXPECT_EQ(v.t.runtime.ActiveSceneName(), "Scene6x1");
  }
}

TEST(SettlementCtrl6x2, EachResultWritesTheStoreOnceWithItsStatistics) {
  auto state = FakeSettings();
  ResultsVisit v(std::make_unique<engine::SettingsStore>(std::make_unique<FakeSettingsStorage>(state)));
  for (const std::int32_t score : {300, 300, 200, 400}) {  // first, a tie, below, above the best
    // Taken anew for each visit, so the check counts that visit's writes alone. A tie and a lower
    // score must write too, since the played count still rises.
    const int before = state->writes;
    v.Show({"Scene6x1", score, 1, 0});
    EXPECT_EQ(state->writes, before + 1) << score;
  }
  // Parses the text held by the storage, not the store's values, to check what was really written.
  // Four visits with one win each give 4 played and 4 won.
  const engine::SettingsValues stored = engine::ParseSettingsText(*state->stored.text).values;
  EXPECT_EQ(stored.at("Scene6x1score"), 400);
  EXPECT_EQ(stored.at("Scene6x1played"), 4);
  EXPECT_EQ(stored.at("Scene6x1won"), 4);
}

}  // namespace
