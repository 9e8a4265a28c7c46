#pragma once
// A stick whose ring stays hidden until a finger goes down, appears with its centre under
// the finger, stays there while the knob follows the finger, and hides at the release.
// The ring and knob are whatever the scene set; sticks that look them up by name derive
// from SwipeStick. A press acted out by a key shows the ring without drawing its pictures:
// no finger is there to be shown where it is.

#include "controls/OnScreenStick.h"

namespace orchard {

class FloatingStick : public OnScreenStick {
 protected:
  void OnStart() override;
  void BeginPress(const engine::PointerEvent& e) override;
  void EndPress(const engine::PointerEvent& e) override;

  void ShowRingUnder(engine::Vector2 screen);
  void HideRing();
  // Whether the ring's and the knob's pictures are drawn while the ring shows.
  void DrawRing(bool drawn);
};

}  // namespace orchard
