#include "controls/FloatingStick.h"

#include "engine/SceneObject.h"

namespace orchard {

void FloatingStick::OnStart() {
  StartUp();
  HideRing();
}

void FloatingStick::BeginPress(const engine::PointerEvent& e) {
  ShowRingUnder(e.position);
  HandleDrag(e);
}

void FloatingStick::EndPress(const engine::PointerEvent&) {
  HideRing();
  HandleRelease();
}

void FloatingStick::ShowRingUnder(engine::Vector2 screen) {
  if (!ring) return;
  ring->SetAnchoredPosition(ScreenPointToRingPosition(screen));
  ring->Owner().SwitchOn();
}

void FloatingStick::HideRing() {
  if (ring) ring->Owner().SwitchOff();
}

}  // namespace orchard
