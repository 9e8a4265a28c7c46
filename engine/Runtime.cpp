#include "engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/Sprite.h"

namespace engine {

namespace {
// Marks a frame or a scene build as running for as long as it is in scope; they nest.
class BusyScope {
 public:
  explicit BusyScope(int& depth) : depth_(++depth) {}
  ~BusyScope() { --depth_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& depth_;
};
}  // namespace

Runtime::Runtime() : settings_(std::make_unique<SettingsStore>()), audio_(std::make_unique<RecordingSink>()) {}

// The scene ends first, while the settings, audio sink and other members are still there for its
// objects.
Runtime::~Runtime() { scene_.reset(); }

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, b] : builders_) names.push_back(name);
  return names;
}

const std::string& Runtime::ActiveSceneName() const {
  static const std::string none;
  return scene_ ? scene_->Name() : none;
}

bool Runtime::Start(const std::string& name) {
  if (!HasScene(name)) return false;
  // Replacing the scene under its own frame or build would free the code that is running.
  assert(sceneBusy_ == 0 && "Runtime::Start inside a frame or a scene build: ask for LoadScene");
  // Where asserts are compiled out, a busy start turns into a queued load and the current scene
  // stays for now.
  if (sceneBusy_ > 0)
    LoadScene(name);
  else
    Replace(name);
  return true;
}

void Runtime::LoadScene(const std::string& name) { pendingLoads_.push_back(name); }

void Runtime::Replace(const std::string& name) {
  const BusyScope busy(sceneBusy_);
  // These point at behaviours of the old scene, which is about to be destroyed.
  pointerTargets_.clear();
  scene_.reset();  // the old scene's objects, routines and calls end here, with no steps run
  scene_ = std::make_unique<Scene>(this, name);
  builders_.at(name)(*scene_);
  // The builder has made the canvases by now, and they get their size before the scene wakes.
  FitCanvases();
  scene_->Awaken();
}

RecordingSink& Runtime::RecordSounds() {
  auto recorder = std::make_unique<RecordingSink>();
  RecordingSink& kept = *recorder;
  audio_ = std::move(recorder);
  return kept;
}

void Runtime::SetScreenSize(Vector2 size) {
  screen_ = size;
  FitCanvases();
  // The backgrounds at once too: a scene that runs no frame meanwhile (a paused game) still
  // covers the new screen.
  if (scene_)
    for (ScreenCover* cover : scene_->FindBehaviours<ScreenCover>()) cover->Fit();
}

void Runtime::SetSafeArea(ScreenInsets insets) {
  safe_ = insets;
  FitCanvases();
}

void Runtime::SetPixelDensity(float pixelsPerPoint) {
  density_ = pixelsPerPoint;
  FitCanvases();
}

void Runtime::FitCanvases() {
  if (!scene_) return;
  for (Canvas* canvas : scene_->FindBehaviours<Canvas>(Inactive::Include)) canvas->Fit(screen_, safe_, density_);
}

void Runtime::QueuePointer(PointerPhase phase, PointerEvent event) {
  pointerQueue_.push_back({phase, event});
  if (pointerObserver_) pointerObserver_(phase, event);
}

PointerHandler* Runtime::HandlerAt(Vector2 screen, Behaviour** owner) {
  const auto& handlers = scene_->PointerHandlers();
  // Searching from the back lets the last listed of several overlapping handlers win.
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    Behaviour* b = *it;
    if (!b->IsSwitchedOn()) continue;
    const auto* rect = b->Owner().Get<RectTransform>();
    if (rect && rect->ContainsScreenPoint(screen)) {
      *owner = b;
      return b->pointerHandler_;
    }
  }
  return nullptr;
}

std::vector<std::pair<int, Behaviour*>>::iterator Runtime::TargetOf(int pointer) {
  return std::find_if(pointerTargets_.begin(), pointerTargets_.end(),
                      [pointer](const auto& t) { return t.first == pointer; });
}

void Runtime::SetMuted(bool muted) {
  settings_->Write(kMutedKey, muted ? 1 : 0);
  settings_->Flush();
}

void Runtime::Deliver(PointerPhase phase, const PointerEvent& e) {
  if (phase == PointerPhase::Down) {
    ++pointerDowns_;
    Behaviour* owner = nullptr;
    if (PointerHandler* handler = HandlerAt(e.position, &owner)) {
      // A repeated press of one pointer moves its target instead of adding an entry, so TargetOf
      // has at most one to find.
      if (auto it = TargetOf(e.pointer); it != pointerTargets_.end())
        it->second = owner;
      else
        pointerTargets_.emplace_back(e.pointer, owner);
      handler->OnPointerDown(e);
    }
    return;
  }
  auto it = TargetOf(e.pointer);
  if (it == pointerTargets_.end()) return;
  Behaviour* target = it->second;
  // Erased before the handler runs, and also when the target is switched off, so the release ends
  // the pairing either way.
  if (phase == PointerPhase::Up) pointerTargets_.erase(it);
  if (!target->IsSwitchedOn()) return;
  PointerHandler* handler = target->pointerHandler_;
  if (phase == PointerPhase::Drag)
    handler->OnDrag(e);
  else
    handler->OnPointerUp(e);
}

void Runtime::RunFrame(float dt) {
  log_ = {};
  if (audio_) audio_->FrameBegins();
  const BusyScope busy(sceneBusy_);
  // Without a scene the frame is still counted and time still advances.
  if (scene_) {
    Scene& scene = *scene_;
    scene.BeginFrame(scene.Frame() + 1, dt);
    // Events queued while these are delivered wait for the next frame.
    delivering_.clear();
    delivering_.swap(pointerQueue_);
    for (const auto& q : delivering_) Deliver(q.phase, q.event);
    scene.RunStarts();
    scene.RunTicks(dt);
    scene.RunDelayedCalls();
    scene.RunRoutines();
  }
  ++frames_;
  time_ += dt;
  // Loads asked for between frames (a key, a front end) belong to this frame as well.
  log_.loads = pendingLoads_;
  // The observer runs before any replacement, so it sees the scene that ran this frame. A load it
  // asks for itself is handled just below but is not in the log.
  if (observer_) observer_(*this);
  if (pendingLoads_.empty()) return;
  // The last request wins: after loads of A and then B only B is tried, and if B is unknown the
  // current scene stays and A is not tried.
  const std::string name = pendingLoads_.back();
  pendingLoads_.clear();
  if (HasScene(name))
    Replace(name);
  else
    std::fprintf(stderr, "orchard: there is no scene \"%s\" in this build; staying in \"%s\"\n", name.c_str(),
                 ActiveSceneName().c_str());
}

}  // namespace engine
