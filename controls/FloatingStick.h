#pragma once
// A stick whose ring stays hidden until a finger goes down, appears with its centre under
// the finger, stays there while the knob follows the finger, and hides at the release.
// The ring and knob are whatever the scene set; sticks that look them up by name derive
// from SwipeStick.

#include "controls/OnScreenStick.h"

namespace orchard {

class FloatingStick : public OnScreenStick {
 protected:
  void OnStart() override;
  void BeginPress(const engine::PointerEvent& e) override;
  void EndPress(const engine::PointerEvent& e) override;

  void ShowRingUnder(engine::Vector2 screen);
  void HideRing();
};

}  // namespace orchard
