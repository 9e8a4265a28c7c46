#include <gtest/gtest.h>

#include <limits>

#include "engine/Runtime.h"
#include "score/GameOver6x2.h"
#include "score/Score6x2.h"
#include "score/ScorePlus2x1.h"
#include "score/Settlement6x2.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::Score6x2;
using orchard::ScoreInfo;
using orchard::Settlement6x2;
using testing_support::TestRuntime;

// A mode scene's keeper with its display, pop-up template, sound player and game-over panel.
struct KeeperScene {
  TestRuntime t;
  Score6x2* keeper = nullptr;
  SceneObject* gameOverPanel = nullptr;

  explicit KeeperScene(const std::string& sceneName = "Scene6x1", float canvasScale = 1) {
    score_fixture::RegisterScorePlus(t.runtime.Templates());
    t.runtime.RegisterScene("Scene10000x2x1", [](engine::Scene&) {});
    t.runtime.RegisterScene("Scene0x0", [](engine::Scene&) {});
    t.Load(
        [&](engine::Scene& s) {
          score_fixture::AddSoundPlayer(s);
          SceneObject& display = score_fixture::AddDisplay(s, canvasScale);
          keeper = &display.Add<Score6x2>();
          gameOverPanel = &score_fixture::AddRect(*display.Parent(), "GameOverPanel");
          gameOverPanel->Add<orchard::GameOver6x2>();
          gameOverPanel->SwitchOff();
        },
        sceneName);
    t.Step();  // the keeper's set-up
  }

  std::string Label() const { return keeper->text->text; }
  orchard::ScorePlus2x1& Popup(std::size_t i) const { return *keeper->gosp.at(i)->Get<orchard::ScorePlus2x1>(); }
};

TEST(Score6x2, EachAdditionShowsTheTotalAndOnePopupAtItsOwnSpot) {
  KeeperScene s;
  EXPECT_EQ(s.Label(), "authored");  // set-up leaves the authored text alone

  // A move with three merges, one of them worth nothing.
  s.keeper->ScoreAdd(8);
  s.keeper->ScoreAdd(0);
  s.keeper->ScoreAdd(16);

  EXPECT_EQ(s.keeper->score, 24);
  EXPECT_EQ(s.Label(), "24");
  EXPECT_EQ(s.keeper->PopupsThisFrame(), (std::vector<std::string>{"+ 8", "+ 0", "+ 16"}));
  ASSERT_EQ(s.keeper->gosp.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SceneObject& popup = *s.keeper->gosp[i];
    EXPECT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.Parent(), s.keeper->scoreSon);
    const engine::Vector3 p = popup.transform.localPosition;
    EXPECT_TRUE(p.x >= -60 && p.x <= 60 && p.y >= -10 && p.y <= 10) << p.x << ", " << p.y;
    EXPECT_TRUE(s.Popup(i).posY >= 40 && s.Popup(i).posY <= 50);
  }
  EXPECT_NE(s.keeper->gosp[0]->transform.localPosition, s.keeper->gosp[1]->transform.localPosition);

  s.t.Step();
  EXPECT_TRUE(s.keeper->PopupsThisFrame().empty());  // the trace lists a frame's own pop-ups only
}

TEST(Score6x2, PopupIsPlacedUnderTheScoreWhateverTheCanvasScale) {
  // A half-size screen scales the canvas; the pop-up still sits near the score at scale 1.
  KeeperScene s("Scene6x1", 0.5f);
  s.keeper->ScoreAdd(2);
  const SceneObject& popup = *s.keeper->gosp.at(0);
  EXPECT_LE(std::abs(popup.transform.localPosition.x), 60);
  EXPECT_LE(std::abs(popup.transform.localPosition.y), 10);
  EXPECT_EQ(popup.transform.localScale, (engine::Vector3{1, 1, 1}));
}

TEST(Score6x2, PopupRisesAndReturnsToThePool) {
  KeeperScene s;
  s.keeper->ScoreAdd(4);
  SceneObject& popup = *s.keeper->gosp.at(0);
  const float startY = popup.transform.localPosition.y;
  // 30 to 60 units at 70 units per second: 26 to 52 frames, and never above its own height.
  const int frames = s.t.StepUntil([&] { return !popup.IsActive(); }, 200);
  EXPECT_GE(frames, 26);
  EXPECT_LE(frames, 53);
  EXPECT_GT(popup.transform.localPosition.y, s.Popup(0).posY);
  EXPECT_LT(popup.transform.localPosition.y, s.Popup(0).posY + 70 * s.t.dt + 0.01f);
  EXPECT_GT(popup.transform.localPosition.y, startY);

  s.keeper->ScoreAdd(4);
  EXPECT_EQ(s.keeper->gosp.size(), 1u);
  EXPECT_TRUE(popup.IsActive());
}

TEST(Score6x2, PoolHandsOutTheEarliestFreePopupAndNeverARisingOne) {
  KeeperScene s;
  for (int i = 0; i < 3; ++i) s.keeper->ScoreAdd(1);
  std::vector<SceneObject*> first = s.keeper->gosp;
  first[2]->SwitchOff();  // hidden out of order: the last one first
  first[0]->SwitchOff();

  s.keeper->ScoreAdd(2);
  s.keeper->ScoreAdd(2);
  s.keeper->ScoreAdd(2);

  ASSERT_EQ(s.keeper->gosp.size(), 4u);
  EXPECT_EQ(std::vector<SceneObject*>(s.keeper->gosp.begin(), s.keeper->gosp.begin() + 3), first);
  for (SceneObject* popup : s.keeper->gosp) EXPECT_TRUE(popup->IsActive());
  EXPECT_EQ(score_fixture::LabelAt(*first[0], "ScorePlus"), "+ 2");
  EXPECT_EQ(score_fixture::LabelAt(*first[1], "ScorePlus"), "+ 1");  // still rising, untouched
  EXPECT_EQ(score_fixture::LabelAt(*first[2], "ScorePlus"), "+ 2");
}

TEST(Score6x2, ScoreSaturatesInsteadOfOverflowing) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t start;
    int add;
    std::int32_t expected;
  } cases[] = {
      {kMax - 5, 10, kMax},   // would wrap to a large negative
      {kMax, 1, kMax},        // already at the top
      {kMax, -1, kMax - 1},   // coming back down from the top is exact
      {kMin + 5, -10, kMin},  // a negative addition stops at the bottom
      {100, -30, 70},         // ordinary sums are untouched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    KeeperScene s;
    s.keeper->score = c.start;
    s.keeper->ScoreAdd(c.add);
    EXPECT_EQ(s.keeper->score, c.expected);
    EXPECT_EQ(s.Label(), std::to_string(c.expected));
    EXPECT_EQ(s.keeper->PopupsThisFrame(), std::vector<std::string>{"+ " + std::to_string(c.add)});
  }
}

TEST(Score6x2, HomeButtonLoadsTheMenuAndHandsNothingOn) {
  KeeperScene s;
  Settlement6x2::score = {"earlier", 5, 1, 0};
  s.keeper->ScoreAdd(64);
  s.keeper->Gua();
  s.keeper->btggl->Click();
  s.t.Step();
  EXPECT_EQ(s.t.runtime.ActiveSceneName(), "Scene0x0");
  EXPECT_EQ(Settlement6x2::score, (ScoreInfo{"earlier", 5, 1, 0}));
}

// Calls the keeper's GameOver on every frame from `from` on, as the drop board's countdown does.
class EveryFrameGameOver : public engine::Behaviour {
 public:
  Score6x2* keeper = nullptr;
  long from = 0;

 protected:
  void Tick(float) override {
    if (GetScene().Frame() >= from) keeper->GameOver();
  }
};

TEST(Score6x2, GameOverOnManyFramesPlaysOneSoundAndLoadsOnceThreeSecondsAfterTheFirst) {
  KeeperScene s("Scene2x1");
  auto& caller = s.keeper->Owner().Add<EveryFrameGameOver>();
  caller.keeper = s.keeper;
  caller.from = s.t.Scene().Frame() + 1;
  s.keeper->ScoreAdd(8);
  s.keeper->Gua();

  int sounds = 0, loads = 0, framesToLoad = 0;
  while (s.t.runtime.ActiveSceneName() == "Scene2x1" && framesToLoad < 400) {
    if (framesToLoad == 100) s.keeper->ScoreAdd(4);  // a merge while the panel shows
    s.t.Step();
    ++framesToLoad;
    for (const std::string& name : s.t.SoundsLastFrame()) sounds += name == "gameover";
    loads += static_cast<int>(s.t.runtime.LastFrame().loads.size());
    if (s.t.runtime.ActiveSceneName() == "Scene2x1") {
      EXPECT_TRUE(s.gameOverPanel->IsActive());
    }
  }
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(framesToLoad, 181);  // the first call's frame and 180 more
  // The latest call before the load carried the late merge.
  EXPECT_EQ(Settlement6x2::score, (ScoreInfo{"Scene2x1", 12, 1, 0}));
}

TEST(Score6x2, OneGameOverHandsOnTheGameAsItStoodAtTheCall) {
  KeeperScene s("Scene6x2");
  s.keeper->ScoreAdd(2048);
  s.keeper->Gua();
  s.keeper->Gua();
  s.keeper->GameOver();
  EXPECT_TRUE(s.keeper->isSource);
  EXPECT_TRUE(s.gameOverPanel->IsActive());
  EXPECT_EQ(Settlement6x2::score, (ScoreInfo{"Scene6x2", 2048, 2, 0}));

  s.keeper->ScoreAdd(4);  // no later call: the record keeps the earlier total
  s.t.StepUntil([&] { return s.t.runtime.ActiveSceneName() != "Scene6x2"; }, 400);
  EXPECT_EQ(s.t.runtime.ActiveSceneName(), "Scene10000x2x1");
  EXPECT_EQ(Settlement6x2::score, (ScoreInfo{"Scene6x2", 2048, 2, 0}));
}

TEST(Score6x2, KeeperWithoutPanelsSoundOrPopupTemplateStillScoresAndHandsOn) {
  TestRuntime t;
  t.runtime.RegisterScene("Scene10000x2x1", [](engine::Scene&) {});
  Score6x2* keeper = nullptr;
  t.Load([&](engine::Scene& s) { keeper = &score_fixture::AddDisplay(s).Add<Score6x2>(); }, "Scene6x1");
  t.Step();

  keeper->ScoreAdd(8);
  EXPECT_EQ(keeper->text->text, "8");
  EXPECT_TRUE(keeper->gosp.empty());
  keeper->WinActive(1, 1, [](int, int) { ADD_FAILURE() << "no panel to close"; });
  keeper->Gua();
  keeper->GameOver();
  EXPECT_EQ(Settlement6x2::score, (ScoreInfo{"Scene6x1", 8, 1, 0}));
  EXPECT_EQ(t.StepUntil([&] { return t.runtime.ActiveSceneName() != "Scene6x1"; }, 400), 180);
  EXPECT_EQ(t.runtime.ActiveSceneName(), "Scene10000x2x1");
}

TEST(GameOver6x2, GrowsFromNothingOnEachShowingWithoutAFinalSnap) {
  KeeperScene s;
  orchard::GameOver6x2& panel = *s.gameOverPanel->Get<orchard::GameOver6x2>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    s.gameOverPanel->SwitchOn();
    EXPECT_EQ(panel.rtf, s.gameOverPanel->Get<engine::RectTransform>());
    const engine::Vector3& scale = s.gameOverPanel->transform.localScale;
    EXPECT_NEAR(scale.x, 6 * s.t.dt, 1e-6);  // from 0, with the first step made at once
    const int frames = s.t.StepUntil([&] { return scale.x >= 1 - 0.001f; }, 200);
    EXPECT_NEAR(frames * s.t.dt, 1.1, 0.1);
    s.t.Step(30);
    EXPECT_LT(scale.x, 1);  // it stays just short of full size
    EXPECT_NEAR(scale.y, 1, 0.001);
    s.gameOverPanel->SwitchOff();
  }
}

}  // namespace
