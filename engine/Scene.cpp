#include "engine/Scene.h"

#include <cstdio>

#include "engine/Template.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;  // see Routine.cpp

void CollectObjects(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectObjects(*o.Child(i), out);
}

void CollectBehaviours(SceneObject& o, std::vector<Behaviour*>& out) {
  for (const auto& b : o.Behaviours()) out.push_back(b.get());
  for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectBehaviours(*o.Child(i), out);
}
}  // namespace

Scene::Scene(Runtime* runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {
  routines_.frame = -1;  // routines started while loading resume on the first frame
}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  TreeChanged();
  return *roots_.back();
}

SceneObject& Scene::Copy(const Template& tmpl) {
  ++building_;
  SceneObject& root = CreateObject(tmpl.name + "(Clone)");
  tmpl.build(root);
  --building_;
  Reconcile(root);
  return root;
}

SceneObject* Scene::FindTagged(std::string_view tag) {
  for (SceneObject* o : Objects())
    if (o->tag == tag && o->IsActive()) return o;
  return nullptr;
}

SceneObject* Scene::FindByPathSuffix(std::string_view suffix) {
  for (SceneObject* o : Objects()) {
    if (!o->IsActive()) continue;
    const std::string path = o->Path();
    if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    if (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/') return o;
  }
  return nullptr;
}

const std::vector<Behaviour*>& Scene::Order() {
  if (orderDirty_) {
    order_.clear();
    for (const auto& root : roots_) CollectBehaviours(*root, order_);
    orderDirty_ = false;
  }
  return order_;
}

std::vector<SceneObject*> Scene::Objects() const {
  std::vector<SceneObject*> out;
  for (const auto& root : roots_) CollectObjects(*root, out);
  return out;
}

void Scene::Reconcile(SceneObject& subtreeRoot) {
  if (building_ > 0) return;
  std::vector<Behaviour*> behaviours;
  CollectBehaviours(subtreeRoot, behaviours);
  // Every creation step of the subtree comes before any switched-on step.
  for (Behaviour* b : behaviours)
    if (!b->created_ && b->Owner().IsActive()) {
      b->created_ = true;
      b->OnCreate();
    }
  for (Behaviour* b : behaviours) Reconcile(*b);
}

void Scene::Reconcile(Behaviour& b) {
  if (building_ > 0) return;
  const bool active = b.Owner().IsActive();
  if (active && !b.created_) {
    b.created_ = true;
    b.OnCreate();
  }
  const bool want = b.Owner().IsActive() && b.enabled_;
  if (want && !b.switchedOn_) {
    b.switchedOn_ = true;
    b.OnSwitchedOn();
  } else if (!want && b.switchedOn_) {
    b.switchedOn_ = false;
    b.OnSwitchedOff();
  }
  if (!b.Owner().IsActive()) routines_.StopAll(b);
}

void Scene::Awaken() {
  building_ = 0;
  TreeChanged();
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
  const std::vector<Behaviour*> snapshot = Order();
  for (Behaviour* b : snapshot)
    if (!b->started_ && b->switchedOn_) {
      b->started_ = true;
      b->OnStart();
    }
}

void Scene::RunTicks(float dt) {
  const std::vector<Behaviour*> snapshot = Order();
  for (Behaviour* b : snapshot)
    if (b->started_ && b->switchedOn_) b->Tick(dt);
}

void Scene::ScheduleCall(Behaviour& target, std::string name, float delay) {
  calls_.push_back({&target, std::move(name), time_ + delay, frame_});
}

void Scene::RunDelayedCalls() {
  std::vector<DelayedCall> due, waiting;
  for (auto& call : calls_) (time_ + kTimeSlack >= call.due ? due : waiting).push_back(std::move(call));
  calls_ = std::move(waiting);
  for (const DelayedCall& call : due)
    if (!call.target->CallNamed(call.name))
      std::fprintf(stderr, "orchard: delayed call \"%s\" on \"%s\" names no operation\n", call.name.c_str(),
                   call.target->Owner().Path().c_str());
}

void Scene::RunRoutines() { routines_.ResumeDue(frame_, time_); }

}  // namespace engine
