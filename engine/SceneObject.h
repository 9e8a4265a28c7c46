#pragma once
// A scene object: a named node with an own active flag, a parent, ordered children,
// a local placement and attached behaviours.
//
// Contract:
// - An object is active in the scene when its own flag and every ancestor's are on.
// - Switching an object on runs the creation step of each behaviour that has not had
//   it yet, then the switched-on steps of its enabled behaviours, over the object and
//   its descendants that become active. Switching it off runs the switched-off steps
//   of its enabled behaviours and of its active descendants, and ends every timed
//   routine running on them.
// - Objects belong to their scene and live as long as it does.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Behaviour;
class Scene;

struct Transform {
  Vector3 localPosition;
  float localRotation = 0;  // degrees about z
  Vector3 localScale{1, 1, 1};
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  // A new name changes the paths below it, and so the scene's tree version.
  void SetName(std::string name);
  std::string tag;
  Transform transform;

  Scene& GetScene() const { return *scene_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const;
  // A direct child by name, or a descendant by a "/"-separated path of names; null when absent.
  SceneObject* Child(std::string_view path) const;
  SceneObject& Root();
  // A new child at the end of the child list, active, at the parent's origin.
  SceneObject& AddChild(std::string name);
  // Moves this object under a new parent (null: a scene root); keepWorld keeps its world placement.
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  // "/"-separated names from the scene root.
  std::string Path() const;

  // Active flags.
  bool IsOwnActive() const { return ownActive_; }
  bool IsActive() const;
  void Switch(bool on);
  void SwitchOn() { Switch(true); }
  void SwitchOff() { Switch(false); }

  // World placement.
  Affine WorldMatrix() const;
  // The local placement as a matrix, composed again only after `transform` changed.
  const Affine& LocalMatrix() const;
  Vector3 WorldPosition() const;
  void SetWorldPosition(Vector3 position);
  float WorldRotation() const;
  void SetWorldRotation(float degrees);
  Vector3 WorldScale() const;  // product of the local scales up the chain

  // Behaviours, in the order they were added.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& b = *owned;
    Attach(std::move(owned), ClassNumber<T>());
    return b;
  }
  template <class T>
  T* Get() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

 private:
  friend class Scene;
  // `classNumber`: the behaviour's class's, for the scene's lookups by type (Scene::AsType).
  void Attach(std::unique_ptr<Behaviour> behaviour, std::uint32_t classNumber);
  // A number for each class of behaviour, from 0 up.
  template <class T>
  static std::uint32_t ClassNumber() {
    static const std::uint32_t number = NewClassNumber();
    return number;
  }
  static std::uint32_t NewClassNumber();
  std::unique_ptr<SceneObject> Detach();

  Scene* scene_;
  std::string name_;
  bool ownActive_ = true;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  // The placement the local matrix was composed from; any bit changed composes it anew.
  mutable Transform composedFrom_;
  mutable Affine localMatrix_;
  mutable bool composed_ = false;
};

}  // namespace engine
