#pragma once
// The game host: what every front end (the headless runner, the window, the browser)
// drives. It owns the runtime with the game's content, starts a game, takes the input
// of any front end as pointer events and keys, steps frames, and hands back what the
// frame shows (the draw list), the sounds it played and its trace record.
//
// Contract:
// - Before Start only HasScene and SceneNames may be used; Start is called once (a
//   Start that fails for an unknown scene changes nothing and may be tried again).
// - Every input the game gets passes through PointerDown/Move/Up and PressKey/ReleaseKey,
//   and is delivered before the ticks of the next stepped frame. This is the one place
//   a game journal sees all the input of a game.
// - StepFrame runs exactly one frame of the fixed frame time (1 / fps). Advance turns
//   real elapsed time into whole fixed frames, so the same input on the same frames plays
//   the same game on any display, at any refresh rate, as the headless runner does.
// - The draw list, the sounds and the trace describe the last stepped frame as it was
//   played: the trace is taken before a load asked for in the frame replaces the scene.
// - The host never writes to stdout or stderr; bad input is the front end's to report.
// - Journals (app/JournalKeeper.h) keep every game of the host's run; a game resumed
//   from its journal is played back at full speed inside Start, with no trace, sound or
//   frame observer, and goes on from the frame where the journal ends. The bot and a
//   script's keys play along quietly during the playback (the journal holds their
//   gestures), so they go on in the state they would have had. A replay feeds a
//   journal's input at its frames as the host steps them, at whatever pace it is stepped.
// - Pause: while the host holds the game (a board paused, or the How to play page shown)
//   no frame of it is stepped. Advance spends no time and banks none, and the host's pages
//   (app/HostScreens.h) take the taps and keys, so the game, its journal, its draws and its
//   trace go on afterwards exactly as if it had not been held. A front end only reports what
//   happens to it (Interrupt); the pause button and the menu's How to play are the host's
//   own buttons (content AddHostButton), whose taps never reach the game.
// - A game left for the menu is kept for its board (app/KeptGames.h), and the host tells
//   the menu which boards have one, and with what score. Choosing such a board continues
//   its game: inside the StepFrame whose frame loads it, the host plays it back as a
//   resume does, at its journal's sizes from its first frame, then gives the screen back
//   the size and safe area it had; the load that left it (a tap on home, in its last
//   frame) is not asked for again. The runtime's frame count goes on through the frames
//   played back.
// - Dailies: the menu's Daily page (app/HostScreens.h) starts the day's daily of the board
//   chosen; it loads at the end of the next frame, seeded with the day's seed, and stays a
//   daily until another game begins. A board that keeps today's daily continues it; one
//   that keeps another game offers none. Today is the run's (GameStart::daily) or the clock's.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Bot.h"
#include "app/DailyBoard.h"
#include "app/DrawList.h"
#include "app/HostScreens.h"
#include "app/InputScript.h"
#include "app/Journal.h"
#include "app/JournalKeeper.h"
#include "app/KeyInput.h"
#include "engine/Runtime.h"
#include "score/GameStatistics.h"

namespace orchard::app {

struct GameStart {
  std::string scene = "Scene0x0";
  std::uint64_t seed = 1;
  double fps = 60;
  engine::Vector2 screenSize{1080, 1920};
  // The records; null keeps them in memory only.
  std::unique_ptr<engine::SettingsStore> settings;
  bool trace = false;        // keep a trace record of every frame
  bool playsSounds = false;  // the front end sounds the clips it takes with TakeSounds
  // The unfinished game to go on with: its header's scene, seed, frame time and size
  // take the place of the ones above.
  std::optional<Journal> resume;
  // The resumed game's input goes on as it was (a headless run's script). Else the front
  // end starts with no finger down, so the pointers the journal leaves down are let go
  // where they were as the game goes on.
  bool inputGoesOn = false;
  // The key commands of that script (frames counted from the game's first frame): played
  // back quietly with the journal, so that a key gesture the stop cut finishes as it would have.
  std::vector<InputCommand> scriptKeys;
  // The front end has a touch screen: the host's pages speak of touches, and tell the
  // desktop's keys only once a key has been pressed.
  bool touchScreen = false;
  std::vector<JournalKeeper::Sink> journals;  // where each game's journal is kept
  KeptGames::Storages keptGames;              // where each board's game left for the menu is kept
  std::optional<std::uint64_t> botSeed;       // a bot plays, with this seed
  // The day whose daily board the first game is (its seed the day's); a resumed game is a
  // daily when its seed is one of the last year's. It is also the run's today, the day
  // whose dailies the menu's Daily page offers; without it the device's clock tells today.
  std::optional<CivilDate> daily;
  // The front end can share a result (a clipboard, a share sheet): the results show a Share
  // button, and the link that replays the game starts with this page address.
  std::optional<std::string> shareLinkBase;
};

// The game version a journal names.
const char* GameVersion();
// The scene, seed, frame time and size of `start` become the header's.
void StartFromHeader(const JournalHeader& header, GameStart& start);

// A seed from the clock, for a game whose seed was not asked for.
std::uint64_t SeedFromClock();

class GameHost {
 public:
  GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  bool HasScene(const std::string& name) const { return runtime_.HasScene(name); }
  std::vector<std::string> SceneNames() const { return runtime_.SceneNames(); }

  // Seeds the game, opens the records and builds the first scene; false for an unknown scene.
  bool Start(GameStart start);

  // The screen in game pixels (the front end's whole game area), whenever it changes.
  void SetScreenSize(engine::Vector2 size);
  engine::Vector2 ScreenSize() const { return runtime_.ScreenSize(); }
  // The phone's safe area, as insets from the screen's edges in game pixels: the score,
  // the buttons and the panels keep inside it (a browser gives the page's safe-area insets).
  void SetSafeArea(engine::ScreenInsets insets);
  // Screen pixels per point (a browser's CSS pixel), 0 where not known: on a screen of known
  // density every button is at least a fingertip across and every text readable.
  void SetPixelDensity(float pixelsPerPoint);

  // A pointer event of the front end in game pixels (origin bottom-left, y upward);
  // PointerInput numbers the mouse and the fingers. A pointer that goes down on one of the
  // host's buttons, or while the game is held, is the host's until it goes up.
  void Pointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at);
  // True when the key asks the front end to quit (Escape in the menu). The pause key
  // pauses a board and resumes it.
  bool PressKey(Key key);
  void ReleaseKey(Key key);
  // The sound switch every front end sounds by: M, the on-screen sound button, the front end.
  bool Muted() const { return runtime_.Muted(); }
  void SetMuted(bool muted) { runtime_.SetMuted(muted); }
  // Applies one input-script command now, for the next frame; an explanation when it
  // cannot (a click that finds no active button), else "".
  std::string Apply(const InputCommand& command);
  // Feeds `journal`'s input at its frames from the next stepped frame on; a game started
  // from the journal's header then plays as it was played.
  void Replay(const Journal& journal);
  // The replayed pointers that are down, where they are: Draw shows each as a faint disc.
  const std::map<int, engine::Vector2>& ReplayedFingers() const { return replayedFingers_; }
  // Writes the journal's finished frames: for a front end whose game may be stopped soon.
  void FlushJournal();

  // What happened to the front end: it was hidden (minimised, another tab, a locked
  // phone), or it lost the keyboard's focus. Either pauses a board.
  enum class Interruption { Hidden, FocusLost };
  void Interrupt(Interruption what);
  // Pauses a board and shows the pause overlay; false where there is no game to pause.
  bool Pause();
  // Shows the How to play page as a player reaches it: on a board from the pause overlay, in
  // the menu by its button; false elsewhere.
  bool ShowHowToPlay();
  // The menu's Statistics and Daily pages, as their buttons show them; false elsewhere.
  bool ShowStatisticsPage();
  bool ShowDailyPage();
  // Ends a pause, or the How to play page, as the overlay's Resume does.
  void Resume();
  // Whether the game is held: paused, or the How to play page is shown.
  bool Paused() const { return screens_.Shown() != HostScreens::Page::None; }
  // The host's page shown over the game, null without one: what the front end's tests tap.
  engine::Scene* ShownPage() { return screens_.ShownScene(); }

  // Runs one frame of the fixed frame time; while the game is held, a frame of the host's
  // page instead. False when no frame of the game ran.
  bool StepFrame();
  // Runs the whole fixed frames that `seconds` of real time (plus what was left over
  // before) make, at most `maxFrames`, so a stalled machine slows the game rather than
  // jumping; the number of frames run. While the game is held it runs one frame of the
  // host's page and no frame of the game, and the time is not kept for later.
  int Advance(double seconds, int maxFrames);
  double FrameTime() const { return frameTime_; }

  // Called at the end of every frame, before a requested load replaces the scene.
  void SetFrameObserver(std::function<void(engine::Runtime&)> observer) { observer_ = std::move(observer); }

  // The score of the game in play, or of the one just over while its results show; 0 elsewhere.
  std::int32_t GameScore();
  // What the player asked to share with the results' Share button, once: the result's words
  // and, on a line of its own, the link that replays the game.
  std::optional<std::string> TakeShare() { return std::exchange(share_, std::nullopt); }

  // What the last stepped frame shows at the current screen size, a replay's fingers and the
  // host's page over it, built anew in a list the host keeps, so a steady frame allocates
  // nothing; valid until the next call.
  const DrawList& Draw() { return Draw(runtime_.ScreenSize()); }
  // The same at a screen size of its own: a headless screenshot keeps to the run's --size.
  const DrawList& Draw(engine::Vector2 screenSize);
  // Words the front end has the host show over the game from now on, on a dark band across
  // the top of the screen inside its safe area (a replay's verdict); "" shows none. Drawn
  // items only: no frame, trace or journal of the game sees them.
  void ShowNotice(std::string words) { notice_ = std::move(words); }
  // The clips played since the last call, in order; the front end sounds them.
  std::vector<const engine::SoundClip*> TakeSounds();
  // The last frame's trace record (docs/headless.md) as its line of JSON (no newline), and
  // read as JSON; empty, and null, unless started with trace.
  const std::string& LastTraceLine() const { return lastTraceLine_; }
  nlohmann::json LastTrace() const;

  engine::Runtime& Runtime() { return runtime_; }

 private:
  void AfterFrame(engine::Runtime& runtime);
  void QueueGamePointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at);
  // Presses the host's button under `at`, if there is one; whether there was.
  bool PressHostButton(engine::Vector2 at);
  void StepScreens(double seconds);
  void Carry(HostScreens::Choice choice);
  bool KeysTold() const { return !touchScreen_ || keyPressed_; }
  void ShowKeyHelp();
  void PlayBack(const Journal& journal, bool inputGoesOn, const std::vector<InputCommand>& scriptKeys);
  // The screen of a kept game's first frame, for its scene to be built at; the front end's kept.
  void ScreenForContinued(const Journal& journal);
  // Plays the kept game the last frame's load chose back, from its first frame on.
  void Continue(const Journal& journal);
  // Tells a menu just built which boards have a game to continue.
  void ShowKeptGames();
  void ApplyReplay();
  CivilDate Today() const { return today_ ? *today_ : TodayUtc(); }
  // Asks for the load of the board's daily, which AfterFrame seeds.
  void StartDaily(const std::string& board);
  void SeedAskedDaily(engine::Runtime& runtime);

  engine::Runtime runtime_;
  engine::RecordingSink& recorder_;  // the sounds of the frame being run
  std::vector<const engine::SoundClip*> sounds_;
  KeyGestures keys_;
  HostScreens screens_;
  std::set<int> hostPointers_;  // the front end's pointers the host keeps from the game
  bool touchScreen_ = false;
  bool keyPressed_ = false;
  std::optional<Bot> bot_;
  std::unique_ptr<JournalKeeper> journal_;  // after the runtime: it ends, and flushes, first
  bool playingBack_ = false;
  bool continuing_ = false;  // playing a game kept for the menu back
  std::optional<CivilDate> today_;
  std::optional<std::pair<DailyGame, std::uint64_t>> dailyAsked_;  // the daily the next load starts, its seed
  std::vector<InputCommand> replay_;
  std::size_t nextReplayed_ = 0;
  std::map<int, engine::Vector2> replayedFingers_;
  double frameTime_ = 1.0 / 60;
  double unspent_ = 0;                                            // real time not yet turned into a frame
  std::pair<engine::Vector2, engine::ScreenInsets> frontScreen_;  // while a kept game is played back
  bool trace_ = false;
  bool playsSounds_ = false;
  std::string lastTraceLine_;
  DrawList drawList_;
  std::string notice_;
  void AppendReplayedFingers(engine::Vector2 screen);
  void AppendNotice(engine::Vector2 screen);
  std::function<void(engine::Runtime&)> observer_;
  // Each game's journal in memory, for the link of the game shared.
  class SharedGame : public JournalStorage {
   public:
    std::string text;
    std::optional<std::string> Load() override { return std::nullopt; }
    bool Begin(std::string_view t) override { return (text = std::string(t), true); }
    bool Append(std::string_view t) override { return (text += t, true); }
    void Remove() override {}
    std::string SetAside() override { return ""; }
  };
  std::unique_ptr<SharedGame> sharedGame_;
  std::string shareLinkBase_;
  std::optional<std::string> share_;
  void TakeShareRequest();
};

}  // namespace orchard::app
