// The menu's Daily page: it offers the day's dailies, tells what became of each today, and
// starts the one chosen with the day's seed; a daily left for the menu counts for its day
// when it is finished later, after a restart on another day too.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameHost.h"
#include "engine/Ui.h"
#include "score/GameStatistics.h"
#include "tests/support/MemoryJournal.h"

namespace {

using orchard::GameStatistics;
using orchard::app::CivilDate;
using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::Journal;
using orchard::app::JournalStorage;
using orchard::app::Key;
using testing_support::MemoryJournal;
using Phase = engine::Runtime::PointerPhase;

constexpr CivilDate kDay{2027, 1, 5}, kNextDay{2027, 1, 6};  // Daily #5 and #6

// A window's run on `today`, in the menu, keeping its journal and the drop board's game left
// for the menu in memory.
struct MenuRun {
  GameHost host;
  MemoryJournal& journal;

  MenuRun(CivilDate today, MemoryJournal& own, MemoryJournal& kept) : journal(own) {
    GameStart start;
    start.scene = "Scene0x0";
    start.seed = 9;
    start.daily = today;
    start.journals.push_back({&own, false});
    start.keptGames["Scene2x1"] = &kept;
    EXPECT_TRUE(host.Start(std::move(start)));
    host.StepFrame();
  }
  engine::Scene& Shown() { return host.ShownPage() ? *host.ShownPage() : *host.Runtime().ActiveScene(); }
  // A front end's tap on what the shown page or scene has at `path`, and the frame that takes it.
  void Tap(const std::string& path) {
    engine::SceneObject* object = Shown().FindByPathSuffix(path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vector2 at = object->Get<engine::RectTransform>()->ScreenCenter();
    host.Pointer(Phase::Down, 1, at);
    host.Pointer(Phase::Up, 1, at);
    host.StepFrame();
  }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* object = Shown().FindByPathSuffix(path);
    const auto* text = object ? object->Get<engine::Text>() : nullptr;
    return text ? text->text : "";
  }
  // Fast drops until the results have shown for a second.
  void PlayToTheResults() {
    for (int frame = 0; frame < 6000 && host.Runtime().ActiveSceneName() != "Scene10000x2x1"; ++frame) {
      if (frame % 3 == 0) host.PressKey(Key::Down), host.ReleaseKey(Key::Down);
      host.StepFrame();
    }
    ASSERT_EQ(host.Runtime().ActiveSceneName(), "Scene10000x2x1");
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
  }
};

TEST(DailyPage, TheMenusDailyStartsTheDaysBoardWithItsSeedAndALeftDailyCountsForItsDayWhenFinishedLater) {
  MemoryJournal own, kept;
  {
    MenuRun run(kDay, own, kept);
    run.Tap("Canvas/Daily");
    ASSERT_NE(run.host.ShownPage(), nullptr);
    EXPECT_EQ(run.TextAt("Title"), "Daily #5");
    EXPECT_EQ(run.TextAt("Streak"), "Daily streak: 0 days");
    EXPECT_EQ(run.TextAt("Scene2x1State"), "Not played yet today");
    run.Tap("PlayScene2x1");  // the page's frame takes the tap; the menu's next frame loads the board
    EXPECT_EQ(run.host.ShownPage(), nullptr);
    run.host.StepFrame();
    ASSERT_EQ(run.host.Runtime().ActiveSceneName(), "Scene2x1");
    run.host.FlushJournal();
    ASSERT_TRUE(own.text);
    EXPECT_EQ(orchard::app::ParseJournal(*own.text).header.seed, orchard::app::DailySeed(kDay, "Scene2x1"));
    EXPECT_EQ(run.TextAt("ScoreBoard/Score/Daily"), "Daily #5");

    for (int frame = 0; frame < 100; ++frame) run.host.StepFrame();
    run.host.PressKey(Key::Escape);  // home: the board keeps its daily
    for (int frame = 0; frame < 3; ++frame) run.host.StepFrame();
    ASSERT_EQ(run.host.Runtime().ActiveSceneName(), "Scene0x0");
    ASSERT_TRUE(kept.text);
    run.Tap("Canvas/Daily");
    EXPECT_EQ(run.TextAt("Scene2x1State").rfind("Left unfinished at ", 0), 0u) << run.TextAt("Scene2x1State");
  }

  // The next day, after a restart: the board's game is yesterday's daily, so today's waits
  // for it, and the menu's Continue finishes it as Daily #5.
  MenuRun run(kNextDay, own, kept);
  run.Tap("Canvas/Daily");
  EXPECT_EQ(run.TextAt("Title"), "Daily #6");
  EXPECT_NE(run.TextAt("Scene2x1State").find("other game here comes first"), std::string::npos);
  engine::SceneObject* offered = run.Shown().FindByPathSuffix("PlayScene2x1");
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(offered->Get<engine::Button>(), nullptr);  // nothing to choose
  run.Tap("PlayScene2x1");
  EXPECT_NE(run.host.ShownPage(), nullptr);
  run.host.PressKey(Key::Escape);
  ASSERT_EQ(run.host.ShownPage(), nullptr);

  orchard::app::InputCommand click;
  click.kind = orchard::app::InputCommand::Kind::Click;
  click.argument = "Menu/Play2x1";  // "Continue" with its score
  EXPECT_EQ(run.host.Apply(click), "");
  run.host.StepFrame();
  ASSERT_EQ(run.host.Runtime().ActiveSceneName(), "Scene2x1");
  EXPECT_EQ(run.TextAt("ScoreBoard/Score/Daily"), "Daily #5");
  run.PlayToTheResults();
  const engine::SettingsValues& stored = run.host.Runtime().Settings().Values();
  EXPECT_TRUE(GameStatistics::DailyResult(stored, 5, "Scene2x1"));
  EXPECT_FALSE(GameStatistics::DailyResult(stored, 6, "Scene2x1"));
  EXPECT_EQ(run.TextAt("Canvas/Daily"), "Daily #5");

  // Back on the menu, today's drop board is free, and the streak runs through yesterday.
  run.host.PressKey(Key::Escape);
  for (int frame = 0; frame < 3; ++frame) run.host.StepFrame();
  ASSERT_EQ(run.host.Runtime().ActiveSceneName(), "Scene0x0");
  run.Tap("Canvas/Daily");
  EXPECT_EQ(run.TextAt("Scene2x1State"), "Not played yet today");
  EXPECT_EQ(run.TextAt("Streak"), "Daily streak: 1 day");
}

}  // namespace
