/*
 * Passes a behaviour's requests on to the scene of its owner object: routines go to the scene's
 * scheduler, delayed calls and enabled changes to the scene itself. The owner must be set before
 * these are used, since they reach the scene through it. Named operations sit in the behaviour's
 * own table, where CallNamed looks them up.
 */
#include "engine/Behaviour.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

Scene& Behaviour::GetScene() const { return owner_->GetScene(); }

Runtime& Behaviour::GetRuntime() const { return GetScene().GetRuntime(); }

void Behaviour::SetEnabled(bool enabled) {
  // Setting the same value again returns here, so Reconcile runs on real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++GetScene().switchVersion_;
  GetScene().Reconcile(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

bool Behaviour::IsRunning(RoutineHandle handle) const { return GetScene().Routines().IsRunning(handle); }

void Behaviour::CallLater(std::string_view name, float delay) {
  GetScene().ScheduleCall(*this, std::string(name), delay);
}

bool Behaviour::CallNamed(std::string_view name) {
  auto it = namedOperations_.find(name);
  if (it == namedOperations_.end()) return false;
  auto op = it->second;  // a copy: the operation may change the table while it runs
  op();
  return true;
}

float Behaviour::FrameTime() const { return GetScene().FrameTime(); }

void Behaviour::NameOperation(std::string name, std::function<void()> operation) {
  // Naming an operation again replaces the earlier one.
  namedOperations_[std::move(name)] = std::move(operation);
}

}  // namespace engine
