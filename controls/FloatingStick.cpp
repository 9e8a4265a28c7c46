/*
 * Adds showing, placing and hiding the ring to the base stick's press handling.
 */
#include "controls/FloatingStick.h"

#include "engine/SceneObject.h"

namespace orchard {

void FloatingStick::OnStart() {
  StartUp();
  HideRing();
}

void FloatingStick::BeginPress(const engine::PointerEvent& e) {
  // The ring must move first: the drag measures from its centre, so the press starts from there.
  ShowRingUnder(e.position);
  DrawRing(!e.fromKeys);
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

void FloatingStick::DrawRing(bool drawn) {
  // Set on every press, so a finger press brings back pictures that a key press left disabled.
  for (engine::RectTransform* part : {ring, knob})
    if (auto* image = part ? part->Owner().Get<engine::Image>() : nullptr) image->SetEnabled(drawn);
}

}  // namespace orchard
