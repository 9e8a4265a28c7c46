/*
 * Compares the runtime's pointer-down count with its value at scene start, so touches made before
 * this scene do not dismiss the hint. The stored flag is keyed by scene name, giving each board
 * its own hint.
 */
#include "shell/FirstPlayHint.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace orchard {

void FirstPlayHint::OnStart() {
  downsAtStart_ = GetRuntime().PointerDowns();
  if (GetRuntime().Settings().Read(ShownKey(GetScene().Name())) != 0) Owner().SwitchOff();
}

void FirstPlayHint::Tick(float) {
  if (GetRuntime().PointerDowns() == downsAtStart_) return;
  engine::SettingsStore& store = GetRuntime().Settings();
  store.Write(ShownKey(GetScene().Name()), 1);
  store.Flush();
  Owner().SwitchOff();
}

}  // namespace orchard
