#pragma once
// What the swipe sticks that find their own ring share: the ring is the child
// "Background" of the stick's object and the knob the child "Handle" of the ring (looked
// up in the creation step, replacing what the scene set); the press flag `updown`; the
// release values `stopHor`, `stopVer`; the angles `Dir` and `StopDir`.
//
// Release sequence: the horizontal and vertical values are captured into `stopHor` and
// `stopVer` before the input is reset, the ring hides, the input and knob return to zero,
// Released() runs, and only then `updown` returns to 0.

#include "controls/FloatingStick.h"

namespace orchard {

class SwipeStick : public FloatingStick {
 public:
  int updown = 0;  // 1 from pointer-down until the end of the release, else 0
  float stopHor = 0;
  float stopVer = 0;

  // Stick angles (StickAngle.h) of (horizontal value, vertical value) and of (stopHor, stopVer).
  float Dir();
  float StopDir();

 protected:
  void OnCreate() override;
  void BeginPress(const engine::PointerEvent& e) override;
  void EndPress(const engine::PointerEvent& e) override;
  // Runs inside the release, after the input is reset and while `updown` is still 1.
  virtual void Released() {}

 private:
  engine::Vector2 dirVect;   // what Dir took its angle of last
  engine::Vector2 dirVect1;  // what StopDir took its angle of last
};

}  // namespace orchard
