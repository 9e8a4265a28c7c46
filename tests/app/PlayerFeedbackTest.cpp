// What a player sees and hears around the rules, played through the game host as a front
// end plays it: the sound switch across restarts, the first-play hint, the countdown's digit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "content/Sounds.h"
#include "drop/CountdownDigit.h"
#include "engine/SettingsFile.h"
#include "engine/Sprite.h"
#include "score/Winer6x2.h"
#include "tests/support/TempDir.h"

namespace {

using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::Key;
using Phase = engine::Runtime::PointerPhase;

std::unique_ptr<engine::SettingsStore> StoreIn(const testing_support::TempDir& dir) {
  return std::make_unique<engine::SettingsStore>(std::make_unique<engine::SettingsFile>(dir.path));
}

void Begin(GameHost& host, const std::string& scene, std::unique_ptr<engine::SettingsStore> store, bool trace = false) {
  GameStart start;
  start.scene = scene;
  start.seed = 4;
  start.settings = std::move(store);
  start.trace = trace;
  ASSERT_TRUE(host.Start(std::move(start)));
  host.StepFrame();
}

// The object whose path ends with `path`, switched on or off; the test stops without one.
engine::SceneObject* Find(GameHost& host, const std::string& path) {
  return host.Runtime().ActiveScene()->FindObject([&](const engine::SceneObject& o) {
    const std::string full = o.Path();
    return full.size() >= path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0;
  });
}

std::string SoundPicture(GameHost& host) {
  const engine::SceneObject* sound = Find(host, "Sound");
  const auto* image = sound ? sound->Get<engine::Image>() : nullptr;
  return image ? image->picture : "";
}

void Tap(GameHost& host, engine::Vector2 at) {
  host.Pointer(Phase::Down, 1, at);
  host.Pointer(Phase::Up, 1, at);
  host.StepFrame();
}

TEST(PlayerFeedback, TheSoundButtonAndMShareOneStateThatSurvivesARestart) {
  const testing_support::TempDir dir("sound");
  {
    GameHost host;
    Begin(host, "Scene6x1", StoreIn(dir));
    EXPECT_FALSE(host.Muted());
    EXPECT_EQ(SoundPicture(host), "ui/button_sound_on");
    ASSERT_NE(Find(host, "ScoreBoard/Sound"), nullptr);
    Tap(host, Find(host, "ScoreBoard/Sound")->Get<engine::RectTransform>()->ScreenCenter());
    EXPECT_TRUE(host.Muted());
    EXPECT_EQ(SoundPicture(host), "ui/button_sound_off");
  }
  {
    GameHost host;  // a restart, on another scene's sound button
    Begin(host, "Scene0x0", StoreIn(dir));
    EXPECT_TRUE(host.Muted());
    EXPECT_EQ(SoundPicture(host), "ui/button_sound_off");
    host.PressKey(Key::Mute);  // M is the same switch
    host.StepFrame();
    EXPECT_FALSE(host.Muted());
    EXPECT_EQ(SoundPicture(host), "ui/button_sound_on");
  }
  GameHost host;
  Begin(host, "Scene10000x2x1", StoreIn(dir));
  EXPECT_FALSE(host.Muted());
  EXPECT_EQ(SoundPicture(host), "ui/button_sound_on");
}

// One swipe up on a turn board, two seconds in; the trace of every frame.
std::vector<nlohmann::json> SwipeOnce(GameHost& host, std::vector<bool>* hintShown = nullptr) {
  std::vector<nlohmann::json> frames{host.LastTrace()};
  for (int frame = 1; frame < 200; ++frame) {
    if (frame == 120) host.Pointer(Phase::Down, 1, {540, 800});
    if (frame == 121) {
      host.Pointer(Phase::Drag, 1, {540, 1000});
      host.Pointer(Phase::Up, 1, {540, 1000});
    }
    host.StepFrame();
    frames.push_back(host.LastTrace());
    if (hintShown) hintShown->push_back(Find(host, "Hint")->IsActive());
  }
  return frames;
}

TEST(PlayerFeedback, TheFirstPlayHintShowsUntilTheFirstTouchOnceAndNeverEatsIt) {
  const testing_support::TempDir dir("hint");
  std::vector<bool> shown;
  std::vector<nlohmann::json> firstGame;
  {
    GameHost host;
    Begin(host, "Scene6x1", StoreIn(dir), true);
    firstGame = SwipeOnce(host, &shown);
  }
  // Shown from the start until the frame of the first touch (frame 120, the 120th stepped here).
  EXPECT_EQ(std::vector<bool>(shown.begin(), shown.begin() + 119), std::vector<bool>(119, true));
  EXPECT_EQ(std::vector<bool>(shown.begin() + 119, shown.end()), std::vector<bool>(shown.size() - 119, false));
  EXPECT_NE(firstGame[110]["turn"]["map"], firstGame[199]["turn"]["map"]) << "the swipe turned nothing";

  GameHost again;  // a restart: the hint is not shown again, and the same swipe plays the same game
  Begin(again, "Scene6x1", StoreIn(dir), true);
  EXPECT_FALSE(Find(again, "Hint")->IsActive());
  const std::vector<nlohmann::json> secondGame = SwipeOnce(again);
  ASSERT_EQ(secondGame.size(), firstGame.size());
  for (std::size_t f = 0; f < firstGame.size(); ++f) {
    nlohmann::json a = firstGame[f], b = secondGame[f];
    a.erase("frame"), a.erase("time"), b.erase("frame"), b.erase("time");
    ASSERT_EQ(a, b) << "frame " << f;
  }
}

// An unattended drop game ends by the danger countdown: while it runs, the digit over the
// well shows the whole seconds left, 5 down to 1, each for a second of frames; once the time
// is up (the game-over panel grows) and whenever there is no danger, no digit shows. The
// digit is set in the frame ticks, which may come before the countdown's routine counts
// the frame: it shows the seconds left as this frame or the one before left them.
int DigitFor(const nlohmann::json& drop) {
  const float left = 5 - drop["countdown"].get<float>();
  return drop["danger"].get<bool>() && left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

TEST(PlayerFeedback, TheCountdownDigitReadsFiveToOneAtTheRightFrames) {
  GameHost host;
  GameStart start;
  start.scene = "Scene2x1";
  start.seed = 5;
  start.trace = true;
  ASSERT_TRUE(host.Start(std::move(start)));
  std::vector<int> lastRun;  // the digit of every frame of the latest countdown
  int previous = 0;
  host.StepFrame();
  for (int frame = 1; frame < 30000; ++frame) {
    const int before = DigitFor(host.LastTrace()["drop"]);
    host.StepFrame();
    if (host.Runtime().ActiveSceneName() != "Scene2x1") break;
    const auto* digit = host.Runtime().ActiveScene()->FindBehaviour<orchard::CountdownDigit>();
    ASSERT_NE(digit, nullptr);
    const int now = DigitFor(host.LastTrace()["drop"]);
    const int shown = digit->Shown();
    ASSERT_TRUE(shown == now || shown == before) << "frame " << frame << " shows " << shown;
    const auto* sprite = digit->Owner().Get<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->color.a > 0, shown > 0) << "frame " << frame;
    if (shown > 0) {
      EXPECT_EQ(sprite->picture, "ui/countdown_" + std::to_string(shown));
    }
    if (shown > 0 && previous == 0) lastRun.clear();  // a countdown begins
    if (shown > 0) lastRun.push_back(shown);
    previous = shown;
  }
  ASSERT_EQ(host.Runtime().ActiveSceneName(), "Scene10000x2x1") << "the game never ended";
  std::vector<int> order;
  std::vector<int> frames;
  for (int d : lastRun) {
    if (order.empty() || order.back() != d) order.push_back(d), frames.push_back(0);
    ++frames.back();
  }
  EXPECT_EQ(order, (std::vector<int>{5, 4, 3, 2, 1}));
  for (int n : frames) EXPECT_NEAR(n, 60, 1);  // a second at 60 frames per second
}

// Opens the win panel from inside the next frame, as a board does.
class OpensTheWinPanel : public engine::Behaviour {
 public:
  orchard::Winer6x2* panel = nullptr;

 protected:
  void Tick(float) override {
    if (panel) panel->StartActive(0, 0, nullptr);
    panel = nullptr;
  }
};

// A win opens the panel with the fruit reached on its ribbon and in its middle, and a short
// flourish that the front end hears; the trace's sounds, the rules' clips, do not list it.
TEST(PlayerFeedback, TheWinPanelNamesTheFruitReachedAndSoundsAWinOutsideTheTrace) {
  struct Case {
    const char* scene;
    const char* ribbon;
    const char* fruit;
  } cases[] = {
      {"Scene6x1", "2048!", "fruits/Scene6/2048"},
      {"Scene6x2", "1024!", "fruits/Scene6/6x2/1024"},
      {"Scene2x1", "1024!", "fruits/Scene2/1024"},
      {"Scene3x1", "1024!", "fruits/Scene3/1024"},
  };
  const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path() / "../../assets";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameHost host;
    GameStart start;
    start.scene = c.scene;
    start.seed = 4;
    start.trace = true;
    start.playsSounds = true;
    ASSERT_TRUE(host.Start(std::move(start)));
    host.StepFrame();
    host.TakeSounds();
    auto* panel = host.Runtime().ActiveScene()->FindBehaviour<orchard::Winer6x2>(engine::Inactive::Include);
    ASSERT_NE(panel, nullptr);
    host.Runtime().ActiveScene()->CreateObject("Win").Add<OpensTheWinPanel>().panel = panel;
    host.StepFrame();
    const engine::SceneObject* grows = panel->Owner().Child("Panel");
    EXPECT_EQ(grows->Child("Reached")->Get<engine::Text>()->text, c.ribbon);
    const std::string fruit = grows->Child("Fruit")->Get<engine::Image>()->picture;
    EXPECT_EQ(fruit, c.fruit);
    EXPECT_TRUE(std::filesystem::exists(assets / (fruit + ".svg"))) << fruit;
    const std::vector<const engine::SoundClip*> heard = host.TakeSounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), &orchard::content::WinSound()), 1);
    EXPECT_EQ(host.LastTrace()["sounds"], nlohmann::json::array());
  }
}

}  // namespace
