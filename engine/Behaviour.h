#pragma once
// A behaviour: game code attached to a scene object.
//
// Steps, as the scene calls them:
// - OnCreate: once, when the object is first active in the scene (inside the copy call
//   for a copied template, at load for a scene's own objects);
// - OnSwitchedOn / OnSwitchedOff: whenever the behaviour becomes, or stops being,
//   enabled on an active object;
// - OnStart: once, before the first frame tick, in the start phase of the first frame
//   that finds the behaviour enabled on an active object;
// - Tick(dt): every frame while enabled on an active object, in scene order.
// Timed routines (Routine.h) and delayed named calls run on the behaviour's scene.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/PhaseList.h"
#include "engine/Routine.h"

namespace engine {

class PointerHandler;
class Runtime;
class Scene;
class SceneObject;

class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  SceneObject& Owner() const { return *owner_; }
  Scene& GetScene() const;
  Runtime& GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled on an active object: the state in which the behaviour ticks.
  bool IsSwitchedOn() const { return switchedOn_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;

  // Runs the operation registered under `name` after `delay` seconds (see NameOperation).
  void CallLater(std::string_view name, float delay);
  // Runs a named operation now; false when the behaviour has none of that name.
  bool CallNamed(std::string_view name);

  // The frame time of the frame being run, for routines.
  float FrameTime() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnSwitchedOn() {}
  virtual void OnSwitchedOff() {}
  virtual void Tick(float /*dt*/) {}

  // The table of operations a delayed named call can reach.
  void NameOperation(std::string name, std::function<void()> operation);

 private:
  friend class Scene;
  friend class SceneObject;
  friend class PhaseList;
  friend class Runtime;
  SceneObject* owner_ = nullptr;
  PointerHandler* pointerHandler_ = nullptr;       // this behaviour as a pointer handler, or null
  std::size_t orderIndex_ = PhaseList::kUnplaced;  // place in scene order when the phases were listed
  std::uint32_t classNumber_ = 0;                  // SceneObject::ClassNumber of its class
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool switchedOn_ = false;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::function<void()>, NameHash, std::equal_to<>> namedOperations_;
};

}  // namespace engine
