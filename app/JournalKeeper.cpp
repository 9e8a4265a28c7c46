#include "app/JournalKeeper.h"

#include <algorithm>
#include <cstdio>

#include "engine/Quoted.h"
#include "engine/Random.h"
#include "score/ScoreKeeper.h"
#include "shell/SceneNames.h"

namespace orchard::app {

std::string WhyNotResumable(const Journal& journal, const std::string& version) {
  if (!journal.error.empty()) return journal.error;
  if (journal.header.version != version)
    return "it was written by version " + engine::Quoted(journal.header.version) + ", this is " + version;
  if (!scenes::IsModeScene(journal.header.scene)) return engine::Quoted(journal.header.scene) + " is no game";
  return "";
}

std::optional<Journal> UnfinishedGame(JournalStorage& storage, const std::string& version, const std::string& whose) {
  const std::optional<std::string> text = storage.Load();
  if (!text) return std::nullopt;
  Journal journal = ParseJournal(*text);
  const std::string why = WhyNotResumable(journal, version);
  if (why.empty()) return journal;
  const std::string aside = storage.SetAside();
  if (!aside.empty())
    std::fprintf(stderr, "orchard: the journal of %s cannot be resumed (%s); it is kept as %s\n", whose.c_str(),
                 why.c_str(), engine::Quoted(aside).c_str());
  return std::nullopt;
}

JournalKeeper::JournalKeeper(engine::Runtime& runtime, std::vector<Sink> sinks, std::string version, double fps,
                             KeptGames::Storages kept)
    : runtime_(runtime), sinks_(std::move(sinks)), version_(std::move(version)), fps_(fps) {
  if (!kept.empty()) kept_.emplace(std::move(kept), version_, fps_);
  using Phase = engine::Runtime::PointerPhase;
  runtime_.SetPointerObserver([this](Phase phase, const engine::PointerEvent& e) {
    if (!Keeping()) return;
    InputCommand c;
    c.kind = phase == Phase::Down   ? InputCommand::Kind::Down
             : phase == Phase::Drag ? InputCommand::Kind::Drag
                                    : InputCommand::Kind::Up;
    c.x = e.position.x;
    c.y = e.position.y;
    c.pointer = e.pointer;
    Add(c);
  });
}

JournalKeeper::~JournalKeeper() {
  runtime_.SetPointerObserver(nullptr);
  // Flushed but not ended, so the journal of a game cut short stays in its storage to be resumed.
  if (Keeping()) Flush();
}

void JournalKeeper::Started(std::uint64_t seed) {
  if (scenes::IsModeScene(runtime_.ActiveSceneName())) Begin(seed, runtime_.ActiveSceneName());
}

void JournalKeeper::Resumed(const Journal& journal) {
  scene_ = journal.header.scene;
  startFrame_ = runtime_.FrameCount() - journal.frames;
  size_ = runtime_.ScreenSize();
  safeArea_ = runtime_.SafeArea();
  pending_.clear();
  flushedFrames_ = journal.frames;
  // Written afresh, so a torn tail after the last mark is gone before anything is appended.
  bool written = false;
  ForEachSink([&](JournalStorage& s) { written = s.Begin(journal.text) || written; });
  // The board's kept copy of this game (the one continued, or one that a stop while it was
  // being kept left behind) goes once a journal holds the game again.
  if (!kept_ || !written) return;
  const Journal* copy = kept_->Find(scene_);
  if (copy && JournalHeaderLine(copy->header) == JournalHeaderLine(journal.header)) kept_->Drop(scene_);
}

void JournalKeeper::Begin(std::uint64_t seed, const std::string& scene) {
  scene_ = scene;
  startFrame_ = runtime_.FrameCount();
  size_ = runtime_.ScreenSize();
  // The header has no safe area: one the game begins with is written before its first frame.
  safeArea_ = {};
  pending_.clear();
  flushedFrames_ = 0;
  JournalHeader header{version_, seed, scene, fps_, static_cast<int>(size_.x), static_cast<int>(size_.y)};
  ForEachSink([&](JournalStorage& s) { s.Begin(JournalHeaderLine(header)); });
}

void JournalKeeper::End() {
  Flush();
  const bool over = runtime_.ActiveSceneName() == scenes::kResults;
  for (const Sink& sink : sinks_)
    // A journal that could not be kept stays, so the game resumes at the next start.
    if (!sink.keptWhenOver && (over || !kept_ || KeepUnfinished(*sink.storage))) sink.storage->Remove();
  startFrame_.reset();
}

bool JournalKeeper::KeepUnfinished(JournalStorage& journal) {
  const std::optional<std::string> text = journal.Load();
  return text && kept_->Keep(scene_, *text, scoreAtLoad_);
}

std::int32_t JournalKeeper::ActiveScore() const {
  const auto* keeper = runtime_.ActiveScene()->FindBehaviour<ScoreKeeper>(engine::Inactive::Include);
  return keeper ? keeper->score : 0;
}

std::map<std::string, std::int32_t> JournalKeeper::KeptScores() const {
  return kept_ ? kept_->Scores() : std::map<std::string, std::int32_t>{};
}

void JournalKeeper::DropKept(const std::string& board) {
  if (kept_) kept_->Drop(board);
}

std::optional<std::uint64_t> JournalKeeper::KeptSeed(const std::string& board) const {
  const Journal* game = kept_ ? kept_->Find(board) : nullptr;
  return game ? std::optional(game->header.seed) : std::nullopt;
}

void JournalKeeper::Add(InputCommand command) {
  // Needs a game being kept, as startFrame_ is dereferenced. The count of frames run is the index
  // of the coming frame: a resize seen after 180 frames is stamped 180.
  command.frame = runtime_.FrameCount() - *startFrame_;
  pending_.push_back(command);
}

void JournalKeeper::ForEachSink(const std::function<void(JournalStorage&)>& write) {
  for (const Sink& sink : sinks_) write(*sink.storage);
}

void JournalKeeper::BeforeFrame() {
  if (!Keeping()) return;
  if (!(runtime_.ScreenSize() == size_)) {
    size_ = runtime_.ScreenSize();
    InputCommand c;
    c.kind = InputCommand::Kind::Size;
    c.x = size_.x;
    c.y = size_.y;
    Add(c);
  }
  const engine::ScreenInsets safe = runtime_.SafeArea();
  if (safe.top != safeArea_.top || safe.right != safeArea_.right || safe.bottom != safeArea_.bottom ||
      safe.left != safeArea_.left) {
    safeArea_ = safe;
    InputCommand c;
    c.kind = InputCommand::Kind::Insets;
    c.insets = {safe.top, safe.right, safe.bottom, safe.left};
    Add(c);
  }
  if (runtime_.PixelDensity() != density_) {
    density_ = runtime_.PixelDensity();
    InputCommand c;
    c.kind = InputCommand::Kind::Density;
    c.density = density_;
    Add(c);
  }
}

void JournalKeeper::FrameEnded() {
  const auto& loads = runtime_.LastFrame().loads;
  if (loads.empty()) return;
  if (Keeping()) scoreAtLoad_ = ActiveScore();  // its scene goes with the load
  if (!scenes::IsModeScene(loads.back()) || !runtime_.HasScene(loads.back())) return;
  // Seeded before the scene is built, so that its creation steps already draw from the game's seed.
  const std::optional<std::uint64_t> asked = std::exchange(askedSeed_, std::nullopt);
  if (const Journal* kept = kept_ ? kept_->Find(loads.back()) : nullptr) {
    continued_ = *kept;
    engine::Rng().Seed(kept->header.seed);
    return;
  }
  nextGameSeed_ = asked ? *asked : engine::Rng().Next();
  engine::Rng().Seed(*nextGameSeed_);
}

void JournalKeeper::AfterFrame() {
  if (nextGameSeed_ || continued_) {
    if (Keeping()) End();
    if (nextGameSeed_) Begin(*nextGameSeed_, runtime_.ActiveSceneName());
    nextGameSeed_.reset();
    return;
  }
  if (!Keeping()) return;
  if (!scenes::IsModeScene(runtime_.ActiveSceneName())) {
    End();
    return;
  }
  if (runtime_.FrameCount() - *startFrame_ >= kMostFrames) {
    Flush();
    startFrame_.reset();  // as long as a journal may be: it stays, and resumes to here
    return;
  }
  if (runtime_.FrameCount() - *startFrame_ - flushedFrames_ >= static_cast<long>(kFlushSeconds * fps_)) Flush();
}

void JournalKeeper::Flush() {
  if (!Keeping()) return;
  const long played = runtime_.FrameCount() - *startFrame_;
  if (played == flushedFrames_) return;  // nothing has run since the last mark
  std::string text;
  // Input queued for the coming frame waits for the flush after it: a mark closes whole frames only.
  const auto firstUnplayed =
      std::find_if(pending_.begin(), pending_.end(), [&](const InputCommand& c) { return c.frame >= played; });
  // Relies on pending_ being in frame order. With 180 frames run and commands at 178, 179 and 180,
  // the first two are written and the third stays pending.
  for (auto it = pending_.begin(); it != firstUnplayed; ++it) text += JournalLine(*it);
  text += JournalPlayedLine(played);
  pending_.erase(pending_.begin(), firstUnplayed);
  flushedFrames_ = played;
  ForEachSink([&](JournalStorage& s) { s.Append(text); });
}

}  // namespace orchard::app
