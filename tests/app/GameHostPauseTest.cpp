// Pause and the host's own pages: a held game goes on as if it had never been held, and
// no tap or key of the pause button, the overlay or the How to play page reaches the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Trace.h"
#include "engine/Sprite.h"
#include "shell/NewGameConfirm.h"
#include "tests/support/MemoryJournal.h"
#include "tests/support/RunOrchard.h"

namespace {

using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::JournalStorage;
using orchard::app::Key;
using testing_support::MemoryJournal;
using Page = orchard::app::HostScreens::Page;
using Phase = engine::Runtime::PointerPhase;
using testing_support::RunOrchard;

engine::Vector2 CentreOf(engine::Scene& scene, const std::string& path) {
  engine::SceneObject* object = scene.FindByPathSuffix(path);
  EXPECT_NE(object, nullptr) << path;
  return object ? object->Get<engine::RectTransform>()->ScreenCenter() : engine::Vector2{};
}

// A front end's tap: down and up on one pointer, between two frames.
void Tap(GameHost& host, engine::Vector2 at, int pointer = 1) {
  host.Pointer(Phase::Down, pointer, at);
  host.Pointer(Phase::Up, pointer, at);
}

struct HostGame {
  GameHost host;
  MemoryJournal journal;
  std::vector<std::string> trace;  // a line a frame

  // The random generator is the process's: a test plays one game at a time.
  explicit HostGame(const char* scene, bool touchScreen = false, bool bot = true) {
    GameStart start;
    start.scene = scene;
    start.seed = 21;
    if (bot) start.botSeed = 5;
    start.trace = true;
    start.touchScreen = touchScreen;
    start.journals.push_back({&journal, true});
    host.SetFrameObserver([this](engine::Runtime&) { trace.push_back(host.LastTraceLine()); });
    EXPECT_TRUE(host.Start(std::move(start)));
  }
  // Runs the front end's clock at 60 Hz until the game has run `frames` frames.
  void PlayTo(long frames) {
    while (host.Runtime().FrameCount() < frames) host.Advance(1.0 / 60, 3);
  }
};

TEST(GameHostPause, APausedAndResumedGameHasTheTraceAndJournalOfTheSameGameUnpaused) {
  // Drop boards, whose bot plays fast in every build; the turn boards' pause is the script's test below.
  for (const char* scene : {"Scene2x1", "Scene3x1"}) {
    SCOPED_TRACE(scene);
    HostGame unpaused(scene);
    unpaused.PlayTo(900);
    const long unpausedDowns = unpaused.host.Runtime().PointerDowns();
    unpaused.host.FlushJournal();

    HostGame paused(scene);
    paused.PlayTo(300);
    Tap(paused.host, CentreOf(*paused.host.Runtime().ActiveScene(), "ScoreBoard/Pause"));
    ASSERT_TRUE(paused.host.Paused());
    for (int n = 0; n < 200; ++n) EXPECT_EQ(paused.host.Advance(1.0 / 60, 3), 0);
    EXPECT_EQ(paused.host.Advance(5, 3), 0);  // a long stall is not kept for later either
    EXPECT_EQ(paused.host.Runtime().FrameCount(), 300);
    // Resume lies over the board: its tap is the overlay's, never a swipe of the game.
    Tap(paused.host, CentreOf(*paused.host.ShownPage(), "Panel/Resume"));
    paused.host.Advance(1.0 / 60, 3);  // the overlay's frame takes the click
    ASSERT_FALSE(paused.host.Paused());
    EXPECT_EQ(paused.host.Advance(0.001, 3), 0);  // the clock starts afresh: no held time is spent
    paused.PlayTo(900);

    EXPECT_EQ(paused.host.Runtime().PointerDowns(), unpausedDowns);  // the bot's alone
    ASSERT_EQ(paused.trace.size(), unpaused.trace.size());
    for (std::size_t i = 0; i < paused.trace.size(); ++i) ASSERT_EQ(paused.trace[i], unpaused.trace[i]) << i;
    paused.host.FlushJournal();
    EXPECT_EQ(paused.journal.text, unpaused.journal.text);
  }
}

TEST(GameHostPause, TheHowToPlayPageOpensFromTheMenuAndFromTheOverlayAndGoesBackWhereItCameFrom) {
  HostGame menu("Scene0x0");
  menu.PlayTo(10);
  EXPECT_FALSE(menu.host.Pause());  // nothing to pause in the menu
  const long downs = menu.host.Runtime().PointerDowns();
  Tap(menu.host, CentreOf(*menu.host.Runtime().ActiveScene(), "HowToPlay"));
  ASSERT_NE(menu.host.ShownPage(), nullptr);
  EXPECT_EQ(menu.host.ShownPage()->Name(), "HowToPlay");
  EXPECT_EQ(menu.host.Advance(1, 3), 0);  // the menu waits under the page
  Tap(menu.host, CentreOf(*menu.host.ShownPage(), "Back"));
  menu.host.Advance(1.0 / 60, 3);
  EXPECT_EQ(menu.host.ShownPage(), nullptr);
  EXPECT_EQ(menu.host.Runtime().PointerDowns(), downs);
  EXPECT_EQ(menu.host.Runtime().ActiveSceneName(), "Scene0x0");

  HostGame board("Scene6x2", false, false);
  board.PlayTo(100);
  board.host.PressKey(Key::Pause);
  ASSERT_EQ(board.host.ShownPage()->Name(), "Paused");
  Tap(board.host, CentreOf(*board.host.ShownPage(), "Panel/HowToPlay"));
  board.host.Advance(1.0 / 60, 3);
  ASSERT_EQ(board.host.ShownPage()->Name(), "HowToPlay");
  board.host.PressKey(Key::Escape);  // back to the overlay, not home
  ASSERT_EQ(board.host.ShownPage()->Name(), "Paused");
  board.host.PressKey(Key::Escape);  // home, as the board's Escape goes
  EXPECT_FALSE(board.host.Paused());
  board.host.Advance(1.0 / 60, 3);
  EXPECT_EQ(board.host.Runtime().ActiveSceneName(), "Scene0x0");
  EXPECT_EQ(board.host.Runtime().FrameCount(), 101);
}

// The menu's New game question lies over the host's How to play button: a tap there is a
// tap beside the question, and Escape closes the question rather than quitting.
TEST(GameHostPause, TheMenusNewGameQuestionTakesTheTapOnHowToPlayAndEscape) {
  HostGame menu("Scene0x0", false, false);
  menu.PlayTo(2);
  engine::Scene& scene = *menu.host.Runtime().ActiveScene();
  auto* question = scene.FindBehaviour<orchard::NewGameConfirm>(engine::Inactive::Include);
  ASSERT_NE(question, nullptr);
  const auto ask = [&] {
    question->Ask("Scene6x1", "Turn board", 120);
    ASSERT_TRUE(question->Owner().IsActive());
  };
  ask();
  Tap(menu.host, CentreOf(scene, "HowToPlay"));
  menu.host.StepFrame();
  EXPECT_EQ(menu.host.ShownPage(), nullptr);
  EXPECT_FALSE(question->Owner().IsActive());
  ask();
  EXPECT_FALSE(menu.host.PressKey(Key::Escape));
  EXPECT_FALSE(question->Owner().IsActive());
  EXPECT_TRUE(menu.host.PressKey(Key::Escape));  // the menu's Escape quits again
}

TEST(GameHostPause, KeysAndInterruptionsPauseOnlyABoardAndHeldKeysMoveNothing) {
  HostGame game("Scene2x1", false, false);
  game.PlayTo(60);
  game.host.Interrupt(GameHost::Interruption::FocusLost);
  ASSERT_TRUE(game.host.Paused());
  game.host.Interrupt(GameHost::Interruption::Hidden);  // still paused, once
  game.host.PressKey(Key::Left);                        // no key moves a held game
  game.host.ReleaseKey(Key::Left);
  EXPECT_EQ(game.host.Runtime().FrameCount(), 60);
  game.host.PressKey(Key::Mute);  // the sound switch still works
  EXPECT_TRUE(game.host.Muted());
  game.host.PressKey(Key::Pause);
  EXPECT_FALSE(game.host.Paused());
  game.host.StepFrame();
  EXPECT_EQ(game.host.Runtime().PointerDowns(), 0);  // Left never came
}

// A paused board runs no frame, yet a new screen shape is covered by its background at once.
TEST(GameHostPause, APausedBoardResizedStillHasItsBackgroundCoverTheScreen) {
  HostGame game("Scene6x1", false, false);
  game.PlayTo(10);
  game.host.Pause();
  const auto* cover = game.host.Runtime().ActiveScene()->FindBehaviour<engine::ScreenCover>();
  ASSERT_NE(cover, nullptr);
  const float tall = cover->Owner().transform.localScale.x;
  game.host.SetScreenSize({2400, 1000});
  EXPECT_GT(cover->Owner().transform.localScale.x, tall * 2);  // a wide screen needs the picture far larger
}

// Touch screens get the touch wording, and no key help, until a key is pressed.
TEST(GameHostPause, TheKeysAreToldOnTouchScreensOnlyOnceAKeyIsPressed) {
  const auto tellsKeys = [](GameHost& host) {
    bool found = false;
    host.ShownPage()->ForEachBehaviour<engine::Text>(
        [&](engine::Text& t) { found = found || t.text.find("Space") != std::string::npos; });
    return found;
  };
  HostGame desk("Scene6x1", false);
  desk.host.Pause();
  EXPECT_TRUE(tellsKeys(desk.host));
  HostGame touch("Scene6x1", true);
  touch.host.Pause();
  EXPECT_FALSE(tellsKeys(touch.host));
  touch.host.PressKey(Key::Pause);
  touch.host.PressKey(Key::Pause);
  EXPECT_TRUE(tellsKeys(touch.host));

  // The menu's key help likewise.
  const auto menuHelpShown = [](GameHost& host) {
    return host.Runtime().ActiveScene()->FindTagged("KeyHelp") != nullptr;
  };
  HostGame menu("Scene0x0", true, false);
  EXPECT_FALSE(menuHelpShown(menu.host));
  menu.host.PressKey(Key::Left);
  EXPECT_TRUE(menuHelpShown(menu.host));
  menu.host.PressKey(Key::Escape);  // quits a front end; the host stays in the menu
  HostGame desktopMenu("Scene0x0", false, false);
  EXPECT_TRUE(menuHelpShown(desktopMenu.host));
}

// The input script's pause holds the game through the same clock: the trace and the
// record of the run are byte for byte those of the run without it, a key held across it too.
TEST(GameHostPause, AScriptsPauseLeavesTheRunsTraceAndRecordAsTheyAre) {
  struct Case {
    const char* scene;
    const char* script;
  } cases[] = {
      {"Scene2x1", "at 100 keydown Left\nat 130 pause 200\nat 131 keyup Left\nat 200 key Down\nat 200 pause 1\n"},
      {"Scene6x1", "at 0 pause 5\nat 100 key Left\nat 250 pause 90\nat 250 key Up\nat 300 help 40\nat 400 key Down\n"},
      // A menu has no game to pause; its How to play page holds it as the overlay holds a board.
      {"Scene0x0", "at 10 pause 30\nat 15 help 30\nat 20 click Menu/Play6x2\nat 90 help 10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    std::string withoutPause;
    for (std::string line; const char ch : std::string(c.script)) {
      line += ch;
      if (ch != '\n') continue;
      if (line.find("pause") == std::string::npos && line.find("help") == std::string::npos) withoutPause += line;
      line.clear();
    }
    std::vector<std::string> outputs, records;
    for (const std::string& script : {std::string(c.script), withoutPause}) {
      const std::string dir = testing_support::TempDirectory("pause");
      const auto r = RunOrchard({"--headless", "--frames", "600", "--scene", c.scene, "--seed", "4", "--input", "-",
                                 "--trace", "-", "--data-dir", dir, "--record", dir + "/game.journal"},
                                script);
      ASSERT_EQ(r.status, 0) << r.err;
      outputs.push_back(r.out);
      records.push_back(testing_support::TempDir::ReadFile(dir + "/game.journal"));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(std::count(outputs[0].begin(), outputs[0].end(), '\n'), 600);
  }
}

TEST(GameHostPause, AScriptCannotPressTheHostsOwnButtons) {
  const auto r = RunOrchard({"--headless", "--frames", "5", "--scene", "Scene6x1", "--input", "-", "--data-dir",
                             testing_support::TempDirectory("pause")},
                            "at 2 click ScoreBoard/Pause\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("\"ScoreBoard/Pause\" on frame 2 is the host's own button"), std::string::npos) << r.err;
}

}  // namespace
