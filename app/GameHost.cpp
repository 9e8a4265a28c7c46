#include "app/GameHost.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/ReplayLink.h"
#include "app/Trace.h"
#include "app/UserText.h"
#include "content/Content.h"
#include "content/HostPages.h"
#include "content/Layout.h"
#include "engine/Random.h"
#include "score/GameStatistics.h"
#include "score/Score6x2.h"
#include "score/Settlement6x2.h"
#include "score/ShareButton.h"
#include "shell/NewGameConfirm.h"
#include "shell/SceneNames.h"
#include "shell/UnfinishedGameButton.h"

namespace orchard::app {

namespace {

constexpr int kClickPointer = 1000;  // clicks use a pointer of their own, so a held finger stays held

}  // namespace

const char* GameVersion() { return ORCHARD_VERSION; }

void StartFromHeader(const JournalHeader& header, GameStart& start) {
  start.scene = header.scene;
  start.seed = header.seed;
  start.fps = header.fps;
  start.screenSize = {static_cast<float>(header.width), static_cast<float>(header.height)};
}

std::uint64_t SeedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

GameHost::GameHost() : recorder_(runtime_.RecordSounds()) { content::RegisterContent(runtime_); }

bool GameHost::Start(GameStart start) {
  if (start.resume) {
    StartFromHeader(start.resume->header, start);
    start.daily = DailyOfSeed(start.seed, start.scene, Today());
  }
  if (start.daily && !start.resume) today_ = start.daily;
  if (!runtime_.HasScene(start.scene)) return false;
  GameStatistics::daily.reset();
  ShareButton::available = start.shareLinkBase.has_value();
  if (start.shareLinkBase) {
    sharedGame_ = std::make_unique<SharedGame>();
    shareLinkBase_ = *start.shareLinkBase;
    start.journals.push_back({sharedGame_.get(), true});
  }
  if (start.daily && HasDaily(start.scene))
    GameStatistics::daily = DailyGame{static_cast<std::int32_t>(DailyNumber(*start.daily)), start.scene};
  if (start.settings) runtime_.SetSettings(std::move(start.settings));
  runtime_.SetScreenSize(start.screenSize);
  screens_.SetScreen(runtime_.ScreenSize(), runtime_.SafeArea(), runtime_.PixelDensity());
  touchScreen_ = start.touchScreen;
  screens_.SetKeysTold(KeysTold());
  frameTime_ = 1.0 / start.fps;
  trace_ = start.trace;
  playsSounds_ = start.playsSounds;
  engine::Rng().Seed(start.seed);
  runtime_.SetFrameObserver([this](engine::Runtime& r) { AfterFrame(r); });
  if (start.botSeed) bot_.emplace(*start.botSeed);
  if (!start.journals.empty())
    journal_ = std::make_unique<JournalKeeper>(runtime_, std::move(start.journals), GameVersion(), start.fps,
                                               std::move(start.keptGames));
  if (!runtime_.Start(start.scene)) return false;
  if (start.resume)
    PlayBack(*start.resume, start.inputGoesOn, start.scriptKeys);
  else if (journal_)
    journal_->Started(start.seed);
  ShowKeyHelp();
  ShowKeptGames();
  return true;
}

void GameHost::ScreenForContinued(const Journal& journal) {
  // The journal's game began with no safe area, at its header's size, both of which its
  // input goes on from: its scene is built so, before the load replaces the menu.
  frontScreen_ = {runtime_.ScreenSize(), runtime_.SafeArea()};
  runtime_.SetScreenSize({static_cast<float>(journal.header.width), static_cast<float>(journal.header.height)});
  runtime_.SetSafeArea({});
}

void GameHost::Continue(const Journal& journal) {
  continuing_ = true;
  PlayBack(journal, false, {});
  continuing_ = false;
  // The front end's screen again, now that the game is where it was left.
  SetScreenSize(frontScreen_.first);
  runtime_.SetSafeArea(frontScreen_.second);
}

void GameHost::ShowKeptGames() {
  if (!journal_ || runtime_.ActiveSceneName() != scenes::kMenu) return;
  engine::Scene& menu = *runtime_.ActiveScene();
  const std::map<std::string, std::int32_t> scores = journal_->KeptScores();
  menu.ForEachBehaviour<UnfinishedGameButton>(
      [&](UnfinishedGameButton& button) {
        if (const auto kept = scores.find(button.sceneName); kept != scores.end()) button.ShowUnfinished(kept->second);
      },
      engine::Inactive::Include);
  if (auto* confirm = menu.FindBehaviour<NewGameConfirm>(engine::Inactive::Include))
    confirm->onNewGame.Add([this](const std::string& board) { journal_->DropKept(board); });
}

void GameHost::PlayBack(const Journal& journal, bool inputGoesOn, const std::vector<InputCommand>& scriptKeys) {
  playingBack_ = true;
  // The sound button's taps are in the journal, and their switch is stored already.
  const bool muted = runtime_.Muted();
  Replay(journal);
  keys_.SetQuiet(true);
  if (bot_) bot_->SetQuiet(true);
  auto key = scriptKeys.begin();
  for (long frame = 0; frame < journal.frames; ++frame) {
    for (; key != scriptKeys.end() && key->frame <= frame; ++key) Apply(*key);
    StepFrame();
  }
  keys_.SetQuiet(false);
  if (bot_) bot_->SetQuiet(false);
  if (runtime_.Muted() != muted) runtime_.SetMuted(muted);
  replay_.clear();
  playingBack_ = false;
  if (journal_) journal_->Resumed(journal);
  // Let go live, so the journal keeps the releases for the next resume and replay; the
  // bot's own finger it lets go itself, as its gesture goes on.
  if (!inputGoesOn)
    for (const auto& [pointer, at] : replayedFingers_)
      if (!bot_ || pointer != Bot::kPointer) Pointer(engine::Runtime::PointerPhase::Up, pointer, at);
  replayedFingers_.clear();
}

void GameHost::Replay(const Journal& journal) {
  // Journal frames count from the game's first frame, which is the next one to run.
  replay_ = journal.script.commands;
  // With 200 frames already run, a command of frame 30 moves to frame 230. Only the copy is
  // shifted, not the journal's own commands.
  for (InputCommand& c : replay_) c.frame += runtime_.FrameCount();
  nextReplayed_ = 0;
}

void GameHost::ApplyReplay() {
  using Kind = InputCommand::Kind;
  // Needs the commands in frame order, as it stops at the first one still to come: with frames 5,
  // 5 and 9 and the count at 5, two are applied and the third waits. A command whose frame has
  // passed is applied too, so it cannot hold up those behind it.
  for (; nextReplayed_ < replay_.size() && replay_[nextReplayed_].frame <= runtime_.FrameCount(); ++nextReplayed_) {
    const InputCommand& c = replay_[nextReplayed_];
    Apply(c);
    if (c.kind == Kind::Down || c.kind == Kind::Drag) replayedFingers_[c.pointer] = {c.x, c.y};
    if (c.kind == Kind::Up) replayedFingers_.erase(c.pointer);
  }
}

std::string GameHost::Apply(const InputCommand& c) {
  using Phase = engine::Runtime::PointerPhase;
  switch (c.kind) {
    // A script's and a journal's pointers are the game's own: no host button takes them.
    case InputCommand::Kind::Down:
      QueueGamePointer(Phase::Down, c.pointer, {c.x, c.y});
      break;
    case InputCommand::Kind::Drag:
      QueueGamePointer(Phase::Drag, c.pointer, {c.x, c.y});
      break;
    case InputCommand::Kind::Up:
      QueueGamePointer(Phase::Up, c.pointer, {c.x, c.y});
      break;
    case InputCommand::Kind::Click: {
      engine::SceneObject* object = runtime_.ActiveScene()->FindByPathSuffix(c.argument);
      if (object && object->tag == content::kHostButtonTag)
        return Quoted(c.argument) + " on frame " + std::to_string(c.frame) +
               " is the host's own button, which a script does not press (a script pauses with \"pause N\" and shows "
               "How to play with \"help N\")";
      auto* button = object ? object->Get<engine::Button>() : nullptr;
      auto* rect = object ? object->Get<engine::RectTransform>() : nullptr;
      if (!button || !rect || !button->IsSwitchedOn())
        return "no active button at " + Quoted(c.argument) + " on frame " + std::to_string(c.frame) + " in scene " +
               runtime_.ActiveSceneName();
      QueueGamePointer(Phase::Down, kClickPointer, rect->ScreenCenter());
      QueueGamePointer(Phase::Up, kClickPointer, rect->ScreenCenter());
      break;
    }
    case InputCommand::Kind::Key: {
      // Escape in the menu would quit a window; a script keeps to its frames.
      const Key key = *KeyFromName(c.argument);
      PressKey(key);
      ReleaseKey(key);
      break;
    }
    case InputCommand::Kind::KeyDown:
      PressKey(*KeyFromName(c.argument));
      break;
    case InputCommand::Kind::KeyUp:
      ReleaseKey(*KeyFromName(c.argument));
      break;
    case InputCommand::Kind::Size:
      SetScreenSize({c.x, c.y});
      break;
    case InputCommand::Kind::Insets:
      SetSafeArea({c.insets[3], c.insets[2], c.insets[1], c.insets[0]});
      break;
    case InputCommand::Kind::Density:
      SetPixelDensity(c.density);
      break;
    case InputCommand::Kind::Pause:
    case InputCommand::Kind::Help:
    case InputCommand::Kind::Statistics:
    case InputCommand::Kind::Daily:
      // Held by the front end's clock, which the runner of the script keeps (app/Headless.cpp);
      // the game's input goes on unchanged.
      break;
  }
  return "";
}

void GameHost::FlushJournal() {
  if (journal_) journal_->Flush();
}

void GameHost::SetScreenSize(engine::Vector2 size) {
  if (size == runtime_.ScreenSize()) return;
  runtime_.SetScreenSize(size);
  screens_.SetScreen(runtime_.ScreenSize(), runtime_.SafeArea(), runtime_.PixelDensity());
}

void GameHost::SetSafeArea(engine::ScreenInsets insets) {
  runtime_.SetSafeArea(insets);
  screens_.SetScreen(runtime_.ScreenSize(), runtime_.SafeArea(), runtime_.PixelDensity());
}

void GameHost::SetPixelDensity(float pixelsPerPoint) {
  if (pixelsPerPoint == runtime_.PixelDensity()) return;
  runtime_.SetPixelDensity(pixelsPerPoint);
  screens_.SetScreen(runtime_.ScreenSize(), runtime_.SafeArea(), runtime_.PixelDensity());
}

void GameHost::Pointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at) {
  using Phase = engine::Runtime::PointerPhase;
  if (phase == Phase::Down) {
    hostPointers_.erase(pointer);  // a pointer whose up was lost starts afresh
    if (Paused() || PressHostButton(at)) {
      hostPointers_.insert(pointer);
      if (Paused()) screens_.Pointer(phase, pointer, at);
      return;
    }
  } else if (hostPointers_.count(pointer)) {
    if (phase == Phase::Up) hostPointers_.erase(pointer);
    if (Paused()) screens_.Pointer(phase, pointer, at);
    return;
  }
  // A pointer that went down on the game before a pause is the game's to the end: its up
  // comes with the first frame after the pause.
  QueueGamePointer(phase, pointer, at);
}

void GameHost::QueueGamePointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at) {
  runtime_.QueuePointer(phase, {pointer, at});
}

bool GameHost::PressHostButton(engine::Vector2 at) {
  engine::Scene* scene = runtime_.ActiveScene();
  const engine::SceneObject* pressed = scene ? scene->FindObject([at](const engine::SceneObject& o) {
    const auto* rect = o.tag == content::kHostButtonTag ? o.Get<engine::RectTransform>() : nullptr;
    return rect && o.IsActive() && rect->ContainsScreenPoint(at);
  })
                                             : nullptr;
  if (!pressed) return false;
  // A button of the game over the host's (the menu's New game question, its backdrop) takes the tap.
  bool covered = false;
  scene->ForEachBehaviour<engine::Button>([&](engine::Button& button) {
    const auto* rect = button.Owner().Get<engine::RectTransform>();
    covered = covered || (button.IsSwitchedOn() && rect && rect->ContainsScreenPoint(at));
  });
  if (covered) return false;
  if (pressed->Name() == content::kPauseButton) Pause();
  if (pressed->Name() == content::kHowToPlayButton) ShowHowToPlay();
  if (pressed->Name() == content::kStatisticsButton) ShowStatisticsPage();
  if (pressed->Name() == content::kDailyButton) ShowDailyPage();
  return true;
}

bool GameHost::ShowStatisticsPage() {
  if (runtime_.ActiveSceneName() != scenes::kMenu) return false;
  screens_.ShowStatistics(runtime_.Settings().Values(), static_cast<std::int32_t>(DailyNumber(Today())));
  return true;
}

bool GameHost::ShowDailyPage() {
  if (runtime_.ActiveSceneName() != scenes::kMenu) return false;
  const CivilDate today = Today();
  content::DailyDay day{static_cast<std::int32_t>(DailyNumber(today)), DateText(today), {}};
  if (journal_)
    for (const auto& [board, score] : journal_->KeptScores()) {
      const std::optional<std::uint64_t> seed = journal_->KeptSeed(board);
      day.kept[board] = {seed == DailySeed(today, board), score};
    }
  screens_.ShowDaily(runtime_.Settings().Values(), std::move(day));
  return true;
}

void GameHost::StartDaily(const std::string& board) {
  if (!runtime_.HasScene(board)) return;
  dailyAsked_ = {DailyGame{static_cast<std::int32_t>(DailyNumber(Today())), board}, DailySeed(Today(), board)};
  runtime_.LoadScene(board);
}

// Before the load builds the board, so that its creation already draws from the day's seed.
void GameHost::SeedAskedDaily(engine::Runtime& runtime) {
  const auto asked = std::exchange(dailyAsked_, std::nullopt);
  const auto& loads = runtime.LastFrame().loads;
  if (!asked || loads.empty() || loads.back() != asked->first.sceneName) return;
  GameStatistics::daily = asked->first;
  const std::uint64_t seed = asked->second;
  if (journal_)
    journal_->SeedNextGame(seed);
  else
    engine::Rng().Seed(seed);
}

bool GameHost::PressKey(Key key) {
  if (!keyPressed_) {
    keyPressed_ = true;
    screens_.SetKeysTold(KeysTold());
    ShowKeyHelp();
  }
  if (key == Key::Pause && !Paused()) {
    Pause();
    return false;
  }
  // While the game is held no key moves it; the sound switch still works.
  if (Paused() && key != Key::Mute) {
    Carry(screens_.PressKey(key));
    return false;
  }
  // Escape in the menu closes its New game question, as a tap beside it does, rather than quitting.
  NewGameConfirm* question = key == Key::Escape ? runtime_.ActiveScene()->FindBehaviour<NewGameConfirm>() : nullptr;
  if (question) {
    question->Close();
    return false;
  }
  return keys_.Press(key, runtime_);
}

void GameHost::ReleaseKey(Key key) { keys_.Release(key, runtime_); }

void GameHost::Interrupt(Interruption what) {
  Pause();
  // A hidden game may be stopped without another word (a phone ends a hidden page).
  if (what == Interruption::Hidden) FlushJournal();
}

bool GameHost::Pause() {
  if (Paused()) return true;
  if (playingBack_ || !scenes::IsModeScene(runtime_.ActiveSceneName())) return false;
  screens_.Show(HostScreens::Page::Paused);
  return true;
}

bool GameHost::ShowHowToPlay() {
  if (runtime_.ActiveSceneName() != scenes::kMenu && !Pause()) return false;
  screens_.Show(HostScreens::Page::HowToPlay);
  return true;
}

void GameHost::Resume() {
  if (Paused()) Carry(HostScreens::Choice::Resume);
}

void GameHost::Carry(HostScreens::Choice choice) {
  switch (choice) {
    case HostScreens::Choice::None:
      return;
    case HostScreens::Choice::Resume:
      screens_.Show(HostScreens::Page::None);
      break;
    case HostScreens::Choice::Home:
      screens_.Show(HostScreens::Page::None);
      // The way the board's Escape goes home, whatever it keeps of the game.
      keys_.Press(Key::Escape, runtime_);
      break;
    case HostScreens::Choice::Daily:
      StartDaily(screens_.ChosenBoard());
      break;
  }
  unspent_ = 0;  // the time held is not made up
}

void GameHost::StepScreens(double seconds) {
  Carry(screens_.Step(seconds));
  std::vector<const engine::SoundClip*> clicks = screens_.TakeSounds();
  if (playsSounds_) sounds_.insert(sounds_.end(), clicks.begin(), clicks.end());
}

bool GameHost::StepFrame() {
  if (Paused()) {
    StepScreens(frameTime_);
    return false;
  }
  ApplyReplay();
  if (bot_) bot_->BeforeFrame(runtime_);
  keys_.BeforeFrame(runtime_);
  // What is played back is in the journal already.
  const bool journaling = journal_ && !playingBack_;
  if (journaling) journal_->BeforeFrame();
  runtime_.RunFrame(static_cast<float>(frameTime_));
  if (journaling) journal_->AfterFrame();
  if (std::optional<Journal> continued = journaling ? journal_->TakeContinued() : std::nullopt) Continue(*continued);
  if (!runtime_.LastFrame().loads.empty()) {
    ShowKeyHelp();
    ShowKeptGames();
  }
  return true;
}

void GameHost::ShowKeyHelp() {
  const bool told = KeysTold();
  // A scene has one key help at most; switched between frames, as a new screen size is.
  engine::SceneObject* help =
      runtime_.ActiveScene()->FindObject([](const engine::SceneObject& o) { return o.tag == content::kKeyHelpTag; });
  if (help && help->IsOwnActive() != told) help->Switch(told);
}

int GameHost::Advance(double seconds, int maxFrames) {
  if (Paused()) {
    StepScreens(seconds);
    return 0;
  }
  unspent_ += seconds;
  int frames = 0;
  for (; unspent_ >= frameTime_ && frames < maxFrames; ++frames) {
    unspent_ -= frameTime_;
    StepFrame();
  }
  if (frames == maxFrames) unspent_ = std::min(unspent_, frameTime_);  // what a stall cost is not made up later
  return frames;
}

void GameHost::AfterFrame(engine::Runtime& runtime) {
  if (playingBack_) {
    // A kept game's last frame has the tap that left it for the menu: played back, it stays.
    if (continuing_) runtime.CancelLoads();
    return;
  }
  TakeShareRequest();
  // Another game begins (play again, the menu): a daily is only the game it began as.
  for (const std::string& load : runtime.LastFrame().loads)
    if (scenes::IsModeScene(load)) GameStatistics::daily.reset();
  SeedAskedDaily(runtime);
  if (journal_) journal_->FrameEnded();
  if (playsSounds_) sounds_.insert(sounds_.end(), recorder_.played.begin(), recorder_.played.end());
  if (trace_) {
    lastTraceLine_.clear();
    WriteTraceFrame(runtime, lastTraceLine_);
  }
  if (observer_) observer_(runtime);
  if (const Journal* continuing = journal_ ? journal_->Continuing() : nullptr) {
    ScreenForContinued(*continuing);
    // A daily left unfinished and taken up again is still its day's, from its scene's build on.
    if (const auto day = DailyOfSeed(continuing->header.seed, continuing->header.scene, Today()))
      GameStatistics::daily = DailyGame{static_cast<std::int32_t>(DailyNumber(*day)), continuing->header.scene};
  }
}

nlohmann::json GameHost::LastTrace() const {
  return lastTraceLine_.empty() ? nlohmann::json() : nlohmann::json::parse(lastTraceLine_);
}

// Leaves an empty list behind, so the next call hands over only what was played since.
std::vector<const engine::SoundClip*> GameHost::TakeSounds() { return std::exchange(sounds_, {}); }

void GameHost::TakeShareRequest() {
  if (!ShareButton::asked) return;
  std::string words = *std::exchange(ShareButton::asked, std::nullopt);
  const Journal game = sharedGame_ ? ParseJournal(sharedGame_->text) : Journal{};
  std::string problem;
  const std::string link = game.error.empty() ? ReplayLink(shareLinkBase_, game, GameScore(), problem) : std::string();
  share_ = link.empty() ? words : words + "\n" + link;
}

std::int32_t GameHost::GameScore() {
  engine::Scene& scene = *runtime_.ActiveScene();
  if (const Score6x2* keeper = scene.FindBehaviour<Score6x2>(engine::Inactive::Include)) return keeper->score;
  return scene.FindBehaviour<Settlement6x2>(engine::Inactive::Include) ? Settlement6x2::score.score : 0;
}

const DrawList& GameHost::Draw(engine::Vector2 screenSize) {
  BuildDrawList(*runtime_.ActiveScene(), screenSize, drawList_);
  AppendReplayedFingers(screenSize);
  screens_.AppendTo(drawList_);
  AppendNotice(screenSize);
  return drawList_;
}

void GameHost::AppendReplayedFingers(engine::Vector2 screen) {
  // A faint disc where each replayed finger is down, so a replay shows what the player did.
  const float diameter = 0.08f * screen.x;
  for (const auto& [pointer, at] : replayedFingers_) {
    DrawItem disc;
    disc.picture = "ui/finger";
    disc.rect = {{at.x - diameter / 2, at.y - diameter / 2}, {diameter, diameter}};
    disc.color = {1, 1, 1, 0.35f};
    drawList_.items.push_back(std::move(disc));
  }
}

void GameHost::AppendNotice(engine::Vector2 screen) {
  if (notice_.empty()) return;
  // Two lines of a size that reads on a phone and a desktop alike.
  const float size = std::max(std::min(screen.x / 24, screen.y / 34), 12.0f);
  const float height = size * 3;
  const float top = screen.y - runtime_.SafeArea().top;
  DrawItem band;
  band.rect = {{0, top - height}, {screen.x, height}};
  band.color = {0.16f, 0.11f, 0.06f, 0.86f};
  DrawItem words;
  words.kind = DrawItem::Kind::Text;
  words.rect = {{size * 0.5f, top - height}, {screen.x - size, height}};
  words.color = {1, 0.96f, 0.88f, 1};
  words.text = notice_;
  words.fontSize = size;
  words.bold = true;
  drawList_.items.push_back(std::move(band));
  drawList_.items.push_back(std::move(words));
}

}  // namespace orchard::app
