// The functions the page (orchard.js) calls: one game host, driven by the browser's
// pointer events, keys and frame clock. Strings and lists cross through the module's
// memory; every number the page reads is in game pixels, y upward.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DailyBoard.h"
#include "app/GameHost.h"
#include "app/PointerInput.h"
#include "app/ReplayLink.h"
#include "content/Layout.h"
#include "score/BestRecord.h"
#include "shell/SceneNames.h"
#include "web/DrawBuffer.h"
#include "web/LocalJournal.h"
#include "web/LocalStorage.h"

#define ORCHARD_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

using orchard::app::GameHost;
using Phase = engine::Runtime::PointerPhase;

struct WebGame {
  GameHost host;
  orchard::app::PointerInput pointers;
  orchard::web::DrawBuffer draw;
  orchard::web::LocalJournal journal;
  std::map<std::string, std::unique_ptr<orchard::web::LocalJournal>> kept;  // each board's game left for the menu
  std::vector<const engine::SoundClip*> clips;                              // a clip's number is its place here
  std::vector<std::int32_t> sounds;                                         // the count, then the clips' numbers
  std::string text;                                // what the page writes in (a scene name) and reads out
  std::optional<orchard::app::CivilDate> daily;    // the day whose daily the next start plays
  std::optional<orchard::app::LinkedGame> replay;  // the link's game being played back
  std::optional<std::string> shareBase;            // the page's address, where the page can share
};

WebGame& Game() {
  static WebGame game;
  return game;
}

std::int32_t ClipNumber(WebGame& game, const engine::SoundClip* clip) {
  for (std::size_t i = 0; i < game.clips.size(); ++i)
    if (game.clips[i] == clip) return static_cast<std::int32_t>(i);
  game.clips.push_back(clip);
  return static_cast<std::int32_t>(game.clips.size() - 1);
}

}  // namespace

// A buffer of `length` bytes for the page to write a string into.
ORCHARD_EXPORT("orchard_text") char* orchard_text(int length) {
  Game().text.assign(static_cast<std::size_t>(length), '\0');
  return Game().text.data();
}

// Starts the scene whose name the page wrote with orchard_text (or, keeping a journal,
// the unfinished game it holds); 0 for an unknown scene. `touchScreen`: the page has one,
// so the desktop's keys are told only once a key is pressed.
ORCHARD_EXPORT("orchard_start")
int orchard_start(double seed, int width, int height, double fps, int trace, int keepJournal, int touchScreen) {
  WebGame& game = Game();
  orchard::app::GameStart start;
  start.scene = game.text;
  start.seed = game.daily ? orchard::app::DailySeed(*game.daily, start.scene) : static_cast<std::uint64_t>(seed);
  start.daily = game.daily;
  start.shareLinkBase = game.shareBase;
  start.fps = fps;
  start.screenSize = {static_cast<float>(width), static_cast<float>(height)};
  start.settings = std::make_unique<engine::SettingsStore>(std::make_unique<orchard::web::LocalStorage>(),
                                                           orchard::KeepBetterRecords);
  start.trace = trace != 0;
  start.playsSounds = true;
  start.touchScreen = touchScreen != 0;
  if (keepJournal) {
    start.resume = orchard::app::UnfinishedGame(game.journal, orchard::app::GameVersion());
    start.journals.push_back({&game.journal, false});
    for (const char* board : orchard::scenes::kModeScenes) {
      auto& kept = game.kept[board] =
          std::make_unique<orchard::web::LocalJournal>(std::string(orchard::web::LocalJournal::kKey) + "." + board);
      start.keptGames[board] = kept.get();
    }
  }
  return game.host.Start(std::move(start)) ? 1 : 0;
}

// Another tab stored the records: take them, and store again any record of this tab's they lost.
ORCHARD_EXPORT("orchard_settings_changed") void orchard_settings_changed() {
  Game().host.Runtime().Settings().Refresh();
}

// Saves what a save could not store before (the storage was full); 1 when nothing is left unsaved.
ORCHARD_EXPORT("orchard_save_settings") int orchard_save_settings() {
  return Game().host.Runtime().Settings().Flush() ? 1 : 0;
}

// Plays back the game of the replay link the page wrote (its address, or what follows
// `#replay=`), at the journal's screen size, with the records in memory only: a link never
// touches the player's own. 0 when the link cannot be played, its message in the text
// buffer (orchard_text_length).
ORCHARD_EXPORT("orchard_replay") int orchard_replay(int trace) {
  WebGame& game = Game();
  orchard::app::LinkedGame linked;
  std::string problem = orchard::app::ReadReplayLink(game.text, linked);
  if (problem.empty())
    problem = orchard::app::ReplayProblem(linked.journal, "the replay link's game", orchard::app::GameVersion());
  if (!problem.empty()) {
    game.text = problem;
    return 0;
  }
  orchard::app::GameStart start;
  orchard::app::StartFromHeader(linked.journal.header, start);
  start.trace = trace != 0;
  start.playsSounds = true;
  if (!game.host.Start(std::move(start))) return 0;
  game.host.Replay(linked.journal);
  game.replay = std::move(linked);
  return 1;
}

// The replayed game's screen size and frames: [width, height, frames].
ORCHARD_EXPORT("orchard_replay_size") const double* orchard_replay_size() {
  static double size[3];
  const orchard::app::Journal& journal = Game().replay->journal;
  size[0] = journal.header.width;
  size[1] = journal.header.height;
  size[2] = static_cast<double>(journal.frames);
  return size;
}

// The frames the game has run.
ORCHARD_EXPORT("orchard_frame_count") double orchard_frame_count() {
  return static_cast<double>(Game().host.Runtime().FrameCount());
}

// Once the link's game has played out: 1 when it reached the score the link claims; what
// to say of it in the text buffer (orchard_text_length).
ORCHARD_EXPORT("orchard_replay_verdict") int orchard_replay_verdict() {
  WebGame& game = Game();
  const orchard::app::ReplayVerdict verdict =
      orchard::app::JudgeReplay(game.replay->claimedScore, game.host.GameScore());
  game.text = verdict.words;
  return verdict.verified ? 1 : 0;
}

// The page can share a result (a share sheet or the clipboard): the next start's results
// show a Share button, and its links start with the address the page wrote.
ORCHARD_EXPORT("orchard_share_base") void orchard_share_base() { Game().shareBase = Game().text; }

// What the player asked to share since the last call, in the text buffer: its length, 0 for nothing.
ORCHARD_EXPORT("orchard_take_share") int orchard_take_share() {
  WebGame& game = Game();
  const std::optional<std::string> share = game.host.TakeShare();
  game.text = share.value_or("");
  return static_cast<int>(game.text.size());
}

// The next start plays the daily board of the day (UTC); its Daily number, 0 for a day
// with no daily.
ORCHARD_EXPORT("orchard_daily") int orchard_daily(int year, int month, int day) {
  const orchard::app::CivilDate date{year, month, day};
  Game().daily = orchard::app::ReadDailyDate(orchard::app::DateText(date));
  return Game().daily ? static_cast<int>(orchard::app::DailyNumber(date)) : 0;
}

// The daily seed of the day and the scene the page wrote, as decimal text in the text
// buffer (a seed has more digits than the page's numbers hold); its length in
// orchard_text_length.
ORCHARD_EXPORT("orchard_daily_seed") const char* orchard_daily_seed(int year, int month, int day) {
  WebGame& game = Game();
  game.text = std::to_string(orchard::app::DailySeed({year, month, day}, game.text));
  return game.text.data();
}
ORCHARD_EXPORT("orchard_text_length") int orchard_text_length() { return static_cast<int>(Game().text.size()); }
ORCHARD_EXPORT("orchard_text_read") const char* orchard_text_read() { return Game().text.data(); }

// Writes the journal's finished frames: the page is being hidden or closed.
ORCHARD_EXPORT("orchard_flush_journal") void orchard_flush_journal() { Game().host.FlushJournal(); }

// What happened to the page: 0 hidden, 1 lost the focus. A board pauses.
ORCHARD_EXPORT("orchard_interrupt") void orchard_interrupt(int what) {
  Game().host.Interrupt(what == 0 ? GameHost::Interruption::Hidden : GameHost::Interruption::FocusLost);
}

// 1 while the game is held (paused, or the How to play page shown): the page draws the
// host's page as it changes, though no frame of the game is stepped.
ORCHARD_EXPORT("orchard_paused") int orchard_paused() { return Game().host.Paused() ? 1 : 0; }

ORCHARD_EXPORT("orchard_resize") void orchard_resize(int width, int height) {
  Game().host.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

// The phone's safe area as insets from the screen's edges, in game pixels.
ORCHARD_EXPORT("orchard_safe_area") void orchard_safe_area(float left, float bottom, float right, float top) {
  Game().host.SetSafeArea({left, bottom, right, top});
}

// Game pixels per CSS pixel: buttons and texts keep to a size a finger and an eye can use.
ORCHARD_EXPORT("orchard_pixel_density") void orchard_pixel_density(float pixelsPerPoint) {
  Game().host.SetPixelDensity(pixelsPerPoint);
}

// source: 0 the mouse, 1 a finger or pen (`id` its pointer id); phase: 0 down, 1 move, 2 up.
ORCHARD_EXPORT("orchard_pointer") void orchard_pointer(int source, int phase, double id, float x, float y) {
  WebGame& game = Game();
  orchard::app::PointerInput& p = game.pointers;
  const engine::Vector2 at{x, y};
  const auto finger = static_cast<long long>(id);
  if (source == 0) {
    if (phase == 0) p.MouseDown(game.host, at);
    if (phase == 1) p.MouseMove(game.host, at);
    if (phase == 2) p.MouseUp(game.host, at);
  } else {
    if (phase == 0) p.FingerDown(game.host, finger, at);
    if (phase == 1) p.FingerMove(game.host, finger, at);
    if (phase == 2) p.FingerUp(game.host, finger, at);
  }
}

// `key` is an orchard::app::Key; 1 when the key asks to leave the game (Escape in the menu).
ORCHARD_EXPORT("orchard_key") int orchard_key(int key, int down) {
  const auto k = static_cast<orchard::app::Key>(key);
  if (down) return Game().host.PressKey(k) ? 1 : 0;
  Game().host.ReleaseKey(k);
  return 0;
}

ORCHARD_EXPORT("orchard_muted") int orchard_muted() { return Game().host.Muted() ? 1 : 0; }

ORCHARD_EXPORT("orchard_step") void orchard_step() { Game().host.StepFrame(); }

ORCHARD_EXPORT("orchard_advance") int orchard_advance(double seconds, int maxFrames) {
  return Game().host.Advance(seconds, maxFrames);
}

ORCHARD_EXPORT("orchard_frame_time") double orchard_frame_time() { return Game().host.FrameTime(); }

// Builds the draw list of the current frame; its floats (DrawBuffer.h).
ORCHARD_EXPORT("orchard_draw") const float* orchard_draw() {
  WebGame& game = Game();
  game.draw.Fill(game.host.Draw());
  return game.draw.Floats().data();
}

ORCHARD_EXPORT("orchard_string_count") int orchard_string_count() {
  return static_cast<int>(Game().draw.Strings().size());
}
ORCHARD_EXPORT("orchard_string") const char* orchard_string(int n) {
  return Game().draw.Strings()[static_cast<std::size_t>(n)].data();
}
ORCHARD_EXPORT("orchard_string_length") int orchard_string_length(int n) {
  return static_cast<int>(Game().draw.Strings()[static_cast<std::size_t>(n)].size());
}

// The clips played since the last call: the count, then each clip's number.
ORCHARD_EXPORT("orchard_sounds") const std::int32_t* orchard_sounds() {
  WebGame& game = Game();
  const std::vector<const engine::SoundClip*> played = game.host.TakeSounds();
  game.sounds.assign(1, static_cast<std::int32_t>(played.size()));
  for (const engine::SoundClip* clip : played) game.sounds.push_back(ClipNumber(game, clip));
  return game.sounds.data();
}
ORCHARD_EXPORT("orchard_clip_samples") const float* orchard_clip_samples(int n) {
  return Game().clips[static_cast<std::size_t>(n)]->samples.data();
}
ORCHARD_EXPORT("orchard_clip_length") int orchard_clip_length(int n) {
  return static_cast<int>(Game().clips[static_cast<std::size_t>(n)]->samples.size());
}
ORCHARD_EXPORT("orchard_clip_name") const char* orchard_clip_name(int n) {
  return Game().clips[static_cast<std::size_t>(n)]->name.data();
}
ORCHARD_EXPORT("orchard_clip_name_length") int orchard_clip_name_length(int n) {
  return static_cast<int>(Game().clips[static_cast<std::size_t>(n)]->name.size());
}
ORCHARD_EXPORT("orchard_clip_rate") int orchard_clip_rate(int n) {
  return Game().clips[static_cast<std::size_t>(n)]->sampleRate;
}

// The last frame's trace record as JSON text (a game started with trace); its length in
// orchard_trace_length.
ORCHARD_EXPORT("orchard_trace") const char* orchard_trace() { return Game().host.LastTraceLine().data(); }
ORCHARD_EXPORT("orchard_trace_length") int orchard_trace_length() {
  return static_cast<int>(Game().host.LastTraceLine().size());
}

// Where the active button whose path ends with the text the page wrote is: [1, x, y] in
// game pixels, or [0, 0, 0]; on the host's shown page, if one is, else in the game's scene,
// the host's own buttons (the pause button) too. The tests tap it as a finger would.
ORCHARD_EXPORT("orchard_button_centre") const float* orchard_button_centre() {
  static float where[3];
  WebGame& game = Game();
  engine::Scene* scene = game.host.ShownPage() ? game.host.ShownPage() : game.host.Runtime().ActiveScene();
  engine::SceneObject* object = scene->FindByPathSuffix(game.text);
  const auto* button = object ? object->Get<engine::Button>() : nullptr;
  const auto* rect = object ? object->Get<engine::RectTransform>() : nullptr;
  const bool found = rect && ((button && button->IsSwitchedOn()) ||
                              (object->tag == orchard::content::kHostButtonTag && object->IsActive()));
  const engine::Vector2 centre = found ? rect->ScreenCenter() : engine::Vector2{};
  where[0] = found ? 1 : 0;
  where[1] = centre.x;
  where[2] = centre.y;
  return where;
}
