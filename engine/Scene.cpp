/*
 * Holds one scene's object trees and takes their behaviours through creation, switching on, start,
 * ticks, delayed calls and routines. A change to the tree marks the cached scene order and the
 * phase lists dirty, and they are rebuilt when next needed. Reconcile compares a behaviour's flags
 * with the state of its object and runs the steps still owed. BeginFrame comes before the Run
 * methods, which work with the frame number and scene time it sets.
 */
#include "engine/Scene.h"

#include <atomic>
#include <cstdio>

#include "engine/Template.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;  // see Routine.cpp

// One counter serves all scenes, so a version taken from one scene never turns up again in
// another.
std::uint64_t NewTreeVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Depth first, with an object's own behaviours before those of its children: this walk defines the
// scene order.
void CollectBehaviours(SceneObject& o, std::vector<Behaviour*>& out) {
  for (const auto& b : o.Behaviours()) out.push_back(b.get());
  for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectBehaviours(*o.Child(i), out);
}
}  // namespace

Scene::Scene(Runtime* runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), treeVersion_(NewTreeVersion()) {
  routines_.frame = -1;  // routines started while loading resume on the first frame
}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  TreeChanged();
  return *roots_.back();
}

SceneObject& Scene::Copy(const Template& tmpl) {
  // While the count is above zero Reconcile returns at once, so it runs no step on a half-built
  // tree; the call after the build catches up for the whole subtree.
  ++building_;
  SceneObject& root = CreateObject(tmpl.name + "(Clone)");
  tmpl.build(root);
  --building_;
  Reconcile(root);
  return root;
}

SceneObject* Scene::FindTagged(std::string_view tag) {
  return FindObject([tag](const SceneObject& o) { return o.tag == tag && o.IsActive(); });
}

void Scene::WritePath(const SceneObject& o, std::string& out) const {
  if (o.Parent()) {
    WritePath(*o.Parent(), out);
    out += '/';
  }
  out += o.Name();
}

SceneObject* Scene::FindByPathSuffix(std::string_view suffix) {
  return FindObject([this, suffix](const SceneObject& o) {
    if (!o.IsActive()) return false;
    std::string& path = pathBuffer_;  // written in place: its capacity outlives the search
    path.clear();
    WritePath(o, path);
    if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
      return false;
    // The match must begin at a whole name: "Panel/Ok" finds "Hud/Panel/Ok" but not
    // "Hud/SidePanel/Ok", where the character before the match is 'e'.
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
  });
}

const std::vector<Behaviour*>& Scene::Order() {
  if (orderDirty_) {
    order_.clear();
    for (const auto& root : roots_) CollectBehaviours(*root, order_);
    pointerHandlers_.clear();
    for (Behaviour* b : order_)
      if (b->pointerHandler_) pointerHandlers_.push_back(b);
    orderDirty_ = false;
  }
  return order_;
}

const std::vector<Behaviour*>& Scene::PointerHandlers() {
  // Called for its side effect: a dirty order refills the handler list too.
  Order();
  return pointerHandlers_;
}

std::size_t Scene::NewTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Scene::BehaviourAttached() {
  ++behaviours_;
  starting_.Reserve(behaviours_);
  ticking_.Reserve(behaviours_);
  ReserveGrowing(reconciling_, behaviours_);
}

void Scene::TreeChanged() {
  orderDirty_ = true;
  phasesDirty_ = true;
  treeVersion_ = NewTreeVersion();
}

void Scene::ListPhases() {
  if (!phasesDirty_) return;
  starting_.Clear();
  ticking_.Clear();
  const std::vector<Behaviour*>& order = Order();
  for (std::size_t i = 0; i < order.size(); ++i) {
    Behaviour& b = *order[i];
    b.orderIndex_ = i;
    if (b.switchedOn_) (b.started_ ? ticking_ : starting_).Append(b);
  }
  phasesDirty_ = false;
}

void Scene::Relist(Behaviour& b, bool wasStarting, bool wasTicking) {
  auto update = [&](PhaseList& list, bool was, bool now) {
    if (was == now) return;
    // A dirty list is rebuilt from the flags later, so it needs no edit now. Joined is still told,
    // or a visit in progress would miss the newcomer.
    if (!phasesDirty_) now ? list.Insert(b) : list.Remove(b);
    if (now) list.Joined(b);
  };
  update(starting_, wasStarting, b.switchedOn_ && !b.started_);
  update(ticking_, wasTicking, b.switchedOn_ && b.started_);
}

void Scene::Reconcile(SceneObject& subtreeRoot) {
  if (building_ > 0) return;
  // A step may reconcile another subtree: it lists its own behaviours after these and
  // takes them off again before this loop goes on, so the list is indexed, not iterated.
  const std::size_t first = reconciling_.size();
  CollectBehaviours(subtreeRoot, reconciling_);
  const std::size_t end = reconciling_.size();
  // Every creation step of the subtree comes before any switched-on step.
  for (std::size_t i = first; i < end; ++i) {
    Behaviour* b = reconciling_[i];
    if (!b->created_ && b->Owner().IsActive()) {
      b->created_ = true;
      b->OnCreate();
    }
  }
  for (std::size_t i = first; i < end; ++i) Reconcile(*reconciling_[i]);
  reconciling_.resize(first);
}

void Scene::Reconcile(Behaviour& b) {
  if (building_ > 0) return;
  const bool active = b.Owner().IsActive();
  if (active && !b.created_) {
    b.created_ = true;
    b.OnCreate();
  }
  // Asked afresh, since OnCreate may have switched the object off or disabled the behaviour.
  const bool want = b.Owner().IsActive() && b.enabled_;
  if (want != b.switchedOn_) {
    const bool wasOn = b.switchedOn_;
    // Set before the step runs, so a Reconcile reached from inside the step sees the new state and
    // does not run the same step again.
    b.switchedOn_ = want;
    Relist(b, wasOn && !b.started_, wasOn && b.started_);
    if (want)
      b.OnSwitchedOn();
    else
      b.OnSwitchedOff();
  }
  if (!b.Owner().IsActive()) routines_.StopAll(b);
}

void Scene::Awaken() {
  building_ = 0;
  TreeChanged();
  // A copy, since a step that changes the tree can make Order() refill order_ while these loops
  // run.
  std::vector<Behaviour*> all = Order();
  for (Behaviour* b : all)
    if (!b->created_ && b->Owner().IsActive()) {
      b->created_ = true;
      b->OnCreate();
    }
  for (Behaviour* b : all) Reconcile(*b);
}

void Scene::BeginFrame(long frame, float dt) {
  frame_ = frame;
  frameTime_ = dt;
  time_ += dt;
  routines_.frame = frame_;
  routines_.sceneTime = time_;
}

void Scene::RunStarts() {
  ListPhases();
  starting_.Visit([this](Behaviour& b) {
    if (b.started_ || !b.switchedOn_) return;
    // Set before Relist, which then moves the behaviour to the ticking list, so its first tick can
    // come in the same frame.
    b.started_ = true;
    Relist(b, true, false);
    b.OnStart();
  });
}

void Scene::RunTicks(float dt) {
  ListPhases();
  ticking_.Visit([dt](Behaviour& b) {
    if (b.started_ && b.switchedOn_) b.Tick(dt);
  });
}

void Scene::ScheduleCall(Behaviour& target, std::string name, float delay) {
  calls_.push_back({&target, std::move(name), time_ + delay, frame_});
}

void Scene::RunDelayedCalls() {
  // The due calls leave the queue before any runs: a call may schedule more.
  dueCalls_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    // A call made at scene time 2 with a delay of 0.5 is due once the time reaches 2.5 less the
    // slack. Calls not yet due close up towards the front in their old order.
    if (time_ + kTimeSlack >= calls_[i].due)
      dueCalls_.push_back(std::move(calls_[i]));
    else if (kept++ != i)
      calls_[kept - 1] = std::move(calls_[i]);
  }
  calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
  for (const DelayedCall& call : dueCalls_)
    if (!call.target->CallNamed(call.name))
      std::fprintf(stderr, "orchard: delayed call \"%s\" on \"%s\" names no operation\n", call.name.c_str(),
                   call.target->Owner().Path().c_str());
}

void Scene::RunRoutines() { routines_.ResumeDue(frame_, time_); }

}  // namespace engine
