/*
 * Opens the win panel through Score6x2::WinActive and follows it until it closes, either by a tap
 * or by itself. While open, the panel grows and spins its child "Panel", and closing it calls the
 * refill callbacks handed in since the previous close. WinScene records those calls as text, so a
 * test can check their order, their cells and that none is repeated. Times are measured by
 * counting frames of the test runtime.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "score/Score6x2.h"
#include "score/Winer6x2.h"
#include "tests/score/ScoreFixture.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::GenerateDel;
using orchard::Winer6x2;
using testing_support::TestRuntime;

// A keeper with its win panel; the panel's callbacks log the cells they refill.
struct WinScene {
  TestRuntime t;
  orchard::Score6x2* keeper = nullptr;
  SceneObject* panel = nullptr;
  std::vector<std::string> refills;

  WinScene() {
    score_fixture::RegisterScorePlus(t.runtime.Templates());
    t.Load([&](engine::Scene& s) {
      SceneObject& display = score_fixture::AddDisplay(s);
      keeper = &display.Add<orchard::Score6x2>();
      panel = &score_fixture::AddWinPanel(*display.Parent());
    });
    t.Step();
  }

  // Builds a callback that logs its tag and cell, so tag "a" called for column argument 1 and row
  // argument 2 adds "a(1,2)". It captures this scene by pointer and must not be called after the
  // scene is gone.
  GenerateDel Refill(const std::string& tag) {
    return
        [this, tag](int c, int r) { refills.push_back(tag + "(" + std::to_string(c) + "," + std::to_string(r) + ")"); };
  }
  Winer6x2& Win() const { return *panel->Get<Winer6x2>(); }
  const engine::Transform& Grows() const { return panel->Child("Panel")->transform; }
  void Tap() const { panel->Get<engine::Button>()->Click(); }
};

TEST(Winer6x2, TapIsIgnoredUntilThePanelHasGrownPastHalfSize) {
  WinScene s;
  s.keeper->WinActive(1, 2, s.Refill("a"));
  EXPECT_TRUE(s.panel->IsActive());
  EXPECT_EQ(s.Win().rtf, s.panel->Child("Panel")->Get<engine::RectTransform>());

  int ignored = 0;
  // Taps in every frame up to half size. The panel must survive each one, otherwise an early tap
  // could close it before it was seen.
  while (s.Grows().localScale.x <= 0.5f) {
    s.Tap();
    ++ignored;
    ASSERT_TRUE(s.panel->IsActive());
    s.t.Step();
  }
  EXPECT_GE(ignored, 9);  // about 0.17 s of growth at 60 frames per second
  // The step that finds the scale past half size starts accepting taps.
  s.t.Step();
  s.Tap();
  EXPECT_FALSE(s.panel->IsActive());
  EXPECT_EQ(s.refills, std::vector<std::string>{"a(1,2)"});

  // Three hundred frames are five seconds, well past the 2.8 seconds after which an untouched
  // panel closes, so a routine still running would show up as a second log entry.
  s.t.Step(300);  // closing ended both routines: nothing is called again
  EXPECT_EQ(s.refills, std::vector<std::string>{"a(1,2)"});
}

TEST(Winer6x2, UntouchedPanelSpinsOnceAndClosesByItself) {
  struct Case {
    const char* name;
    bool withCallback;  // the drop board hands none
  } cases[] = {{"turn board", true}, {"drop board", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinScene s;
    s.keeper->WinActive(0, 0, c.withCallback ? s.Refill("a") : GenerateDel{});
    // The spin ends at exactly -360 degrees. At 60 frames per second, 0.51 seconds is about 31
    // frames, and the tolerance of 0.02 allows roughly one frame either way.
    const int spin = s.t.StepUntil([&] { return s.Grows().localRotation == -360; }, 200);
    EXPECT_NEAR(spin * s.t.dt, 0.51, 0.02);
    // The second wait counts from the end of the spin, so the two counts are added to get the
    // whole time the panel was open, about 168 frames.
    const int open = spin + s.t.StepUntil([&] { return !s.panel->IsActive(); }, 400);
    EXPECT_NEAR(open * s.t.dt, 2.8, 0.1);
    EXPECT_EQ(s.Grows().localRotation, -360);
    EXPECT_EQ(s.refills, c.withCallback ? std::vector<std::string>{"a(0,0)"} : std::vector<std::string>{});
  }
}

TEST(Winer6x2, EveryCallbackSinceTheLastCloseIsCalledOnceOldestFirst) {
  struct Case {
    const char* name;
    int framesBetween;  // from the first opening to the second
    bool closeByTap;
  } cases[] = {
      {"two wins in one merge pass, closed untouched", 0, false},
      {"a win while the previous panel still shows, closed untouched", 40, false},
      {"a win while the previous panel still shows, closed by a tap", 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinScene s;
    s.keeper->WinActive(0, 0, s.Refill("a"));
    s.t.Step(c.framesBetween);
    s.keeper->WinActive(2, 1, s.Refill("b"));
    // An opening with an empty callback must neither add an entry nor drop the two callbacks
    // already waiting.
    s.keeper->WinActive(1, 1, GenerateDel{});
    // After 40 frames the first opening would be past half size, so a scale below 0.2 can only
    // come from a restart.
    EXPECT_LT(s.Grows().localScale.x, 0.2f);  // the growth starts over
    if (c.closeByTap) {
      // isClick turning true marks the moment from which a tap is accepted; tapping sooner would
      // be ignored and the panel would close untouched instead.
      s.t.StepUntil([&] { return s.Win().isClick; }, 100);
      s.Tap();
    }
    s.t.StepUntil([&] { return !s.panel->IsActive(); }, 400);
    EXPECT_EQ(s.refills, (std::vector<std::string>{"a(0,0)", "b(2,1)"}));

    // The next opening owes nothing from before.
    s.refills.clear();
    s.keeper->WinActive(2, 2, s.Refill("c"));
    // Long enough for the panel to close by itself, so callbacks left over from the earlier
    // openings would appear beside "c(2,2)".
    s.t.Step(400);
    EXPECT_EQ(s.refills, std::vector<std::string>{"c(2,2)"});
  }
}

TEST(Winer6x2, PanelWithoutItsGrowingChildClosesAtOnceAndStillRefills) {
  TestRuntime t;
  orchard::Score6x2* keeper = nullptr;
  SceneObject* panel = nullptr;
  t.Load([&](engine::Scene& s) {
    SceneObject& display = score_fixture::AddDisplay(s);
    keeper = &display.Add<orchard::Score6x2>();
    panel = &score_fixture::AddRect(*display.Parent(), "WinPanel");
    panel->Add<engine::Button>();
    panel->Add<Winer6x2>();
    panel->SwitchOff();
  });
  t.Step();
  std::vector<std::string> refills;
  // No frame is stepped after this call: with nothing to grow, the panel must close and run the
  // callback before WinActive returns.
  keeper->WinActive(2, 0, [&](int c, int r) { refills.push_back(std::to_string(c) + "," + std::to_string(r)); });
  EXPECT_FALSE(panel->IsActive());
  EXPECT_EQ(refills, std::vector<std::string>{"2,0"});
}

}  // namespace
