/*
 * Restarts the growth routine at each switch-on and writes straight into the object's local scale.
 */
#include "score/GrowingPanel.h"

#include "engine/SceneObject.h"

namespace orchard {

void GrowingPanel::OnSwitchedOn() {
  Owner().transform.localScale = scaleStart;
  StartRoutine(Scale());
}

engine::Routine GrowingPanel::Scale() {
  engine::Vector3& scale = Owner().transform.localScale;
  while (scale.x < scaleMax.x - stopGap_) {
    // At 60 frames a second a step closes 6/60 = 0.1 of the remaining gap: from 0 toward 1, x
    // reads 0.1, 0.19, 0.271.
    scale = engine::Approach(scale, scaleMax, engine::Clamp01(speed * FrameTime()));
    co_await engine::NextFrame{};
  }
}

}  // namespace orchard
