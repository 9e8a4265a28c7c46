#include "app/GameHost.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/Trace.h"
#include "content/Content.h"
#include "engine/Random.h"

namespace orchard::app {

namespace {

// Hands the recorder to the runtime and keeps a reference for reading it back.
engine::RecordingSink& InstallRecorder(engine::Runtime& runtime) {
  auto recorder = std::make_unique<engine::RecordingSink>();
  engine::RecordingSink& kept = *recorder;
  runtime.SetAudio(std::move(recorder));
  return kept;
}

}  // namespace

std::uint64_t SeedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

GameHost::GameHost() : recorder_(InstallRecorder(runtime_)) { content::RegisterContent(runtime_); }

bool GameHost::Start(GameStart start) {
  if (!runtime_.HasScene(start.scene)) return false;
  if (start.settings) runtime_.SetSettings(std::move(start.settings));
  runtime_.SetScreenSize(start.screenSize);
  frameTime_ = 1.0 / start.fps;
  trace_ = start.trace;
  playsSounds_ = start.playsSounds;
  engine::Rng().Seed(start.seed);
  runtime_.SetFrameObserver([this](engine::Runtime& r) { AfterFrame(r); });
  // A game journal opens here: after the seed and before the first scene is built.
  return runtime_.Start(start.scene);
}

void GameHost::SetScreenSize(engine::Vector2 size) {
  if (!(size == runtime_.ScreenSize())) runtime_.SetScreenSize(size);
}

void GameHost::Pointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at) {
  runtime_.QueuePointer(phase, {pointer, at});
}

bool GameHost::PressKey(Key key) { return keys_.Press(key, runtime_); }

void GameHost::ReleaseKey(Key key) { keys_.Release(key, runtime_); }

void GameHost::StepFrame() {
  keys_.BeforeFrame(runtime_);
  runtime_.RunFrame(static_cast<float>(frameTime_));
}

int GameHost::Advance(double seconds, int maxFrames) {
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
  if (playsSounds_) sounds_.insert(sounds_.end(), recorder_.played.begin(), recorder_.played.end());
  if (trace_) lastTrace_ = TraceFrame(runtime);
  if (observer_) observer_(runtime);
}

std::vector<const engine::SoundClip*> GameHost::TakeSounds() { return std::exchange(sounds_, {}); }

DrawList GameHost::Draw() { return BuildDrawList(*runtime_.ActiveScene(), runtime_.ScreenSize()); }

}  // namespace orchard::app
