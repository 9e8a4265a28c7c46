/*
 * Edits the tree of scene objects and derives world state from it. A parent owns its children and
 * the scene owns the roots, while parent pointers are plain links back up. World values are worked
 * out by walking up the parents on each call; the local matrix is the one cached result. Changes
 * to structure, names, switches or behaviours are reported to the scene after the tree has its new
 * shape, because Reconcile may run behaviour steps that look at it.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::Child(std::string_view path) const {
  const SceneObject* node = this;
  while (node && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    // The first child of a name wins and the walk never backs up: with two children "a", the path
    // "a/b" gives null if just the second one has a "b".
    for (const auto& c : node->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path leaves the walk where it began, which counts as absent.
  return const_cast<SceneObject*>(node == this ? nullptr : node);
}

SceneObject& SceneObject::Root() {
  SceneObject* node = this;
  while (node->parent_) node = node->parent_;
  return *node;
}

void SceneObject::SetName(std::string name) {
  name_ = std::move(name);
  scene_->TreeChanged();
}

SceneObject& SceneObject::AddChild(std::string name) {
  children_.push_back(std::make_unique<SceneObject>(*scene_, std::move(name)));
  SceneObject& child = *children_.back();
  child.parent_ = this;
  scene_->TreeChanged();
  return child;
}

// Hands ownership to the caller, who must put the object into a list again; dropping the result
// destroys the object with its subtree.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Read before Detach: with the parent link cleared, these would return the local values.
  const Vector3 position = WorldPosition();
  const float rotation = WorldRotation();
  const Vector3 scale = WorldScale();
  std::unique_ptr<SceneObject> self = Detach();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    parent_ = newParent;
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    SetWorldPosition(position);
    SetWorldRotation(rotation);
    const Vector3 p = parent_ ? parent_->WorldScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 3 gives local 2; a zero parent scale keeps the world
    // value rather than dividing by it.
    auto ratio = [](float w, float q) { return q == 0 ? w : w / q; };
    transform.localScale = {ratio(scale.x, p.x), ratio(scale.y, p.y), ratio(scale.z, p.z)};
  }
  scene_->TreeChanged();
  scene_->Reconcile(*this);
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool SceneObject::IsActive() const {
  for (const SceneObject* node = this; node; node = node->parent_)
    if (!node->ownActive_) return false;
  return true;
}

void SceneObject::Switch(bool on) {
  if (ownActive_ == on) return;
  ownActive_ = on;
  // Counted before Reconcile, so that a step run there already sees lists of live behaviours as
  // out of date.
  ++scene_->switchVersion_;
  scene_->Reconcile(*this);
}

static_assert(sizeof(Transform) == 7 * sizeof(float), "a placement compared bit for bit has no padding");

const Affine& SceneObject::LocalMatrix() const {
  // Compared bit for bit, so that a placement which only looks equal (-0 and 0) is composed as before.
  if (!composed_ || std::memcmp(&composedFrom_, &transform, sizeof(Transform)) != 0) {
    composedFrom_ = transform;
    localMatrix_ = Affine::Compose(transform.localPosition, transform.localRotation, transform.localScale);
    composed_ = true;
  }
  return localMatrix_;
}

Affine SceneObject::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

// x and y go through the parent's matrix, but z just adds up along the chain, so SetWorldPosition
// inverts the one and subtracts the other.
Vector3 SceneObject::WorldPosition() const {
  if (!parent_) return transform.localPosition;
  const Vector2 p = parent_->WorldMatrix().Apply(transform.localPosition.xy());
  return {p.x, p.y, parent_->WorldPosition().z + transform.localPosition.z};
}

void SceneObject::SetWorldPosition(Vector3 position) {
  if (!parent_) {
    transform.localPosition = position;
    return;
  }
  const Vector2 p = parent_->WorldMatrix().Inverse().Apply(position.xy());
  transform.localPosition = {p.x, p.y, position.z - parent_->WorldPosition().z};
}

float SceneObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() + transform.localRotation : transform.localRotation;
}

void SceneObject::SetWorldRotation(float degrees) {
  transform.localRotation = parent_ ? degrees - parent_->WorldRotation() : degrees;
}

Vector3 SceneObject::WorldScale() const {
  const Vector3 s = transform.localScale;
  if (!parent_) return s;
  const Vector3 p = parent_->WorldScale();
  return {p.x * s.x, p.y * s.y, p.z * s.z};
}

std::uint32_t SceneObject::NewClassNumber() {
  static std::atomic<std::uint32_t> next{0};
  return next++;
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour, std::uint32_t classNumber) {
  behaviour->owner_ = this;
  behaviour->pointerHandler_ = dynamic_cast<PointerHandler*>(behaviour.get());  // once, not at every press
  behaviour->classNumber_ = classNumber;
  // Stays valid after the move below, which hands over the pointer and leaves the behaviour at its
  // address.
  Behaviour& b = *behaviour;
  behaviours_.push_back(std::move(behaviour));
  scene_->BehaviourAttached();
  scene_->TreeChanged();
  // Last, since steps may run here and need the owner, class number and list entry in place.
  scene_->Reconcile(b);
}

}  // namespace engine
