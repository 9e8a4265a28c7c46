#pragma once
// The four-way swipe stick of the turn boards. One press-and-release raises at most one
// of its four events, chosen at the release from the finger's net displacement in screen
// pixels: more than 50 pixels along the dominant axis (equal magnitudes raise nothing).
// While the finger is held nothing is decided; the ring and knob are feedback only.
//
// Here `stopHor` and `stopVer` hold the last swipe's displacement in screen pixels, so
// `StopDir` is its angle. Subscribers run inside the release, with `updown` still 1 and
// the input not yet reset.

#include "controls/SwipeStick.h"
#include "engine/Event.h"

namespace orchard {

class FloatingJoystick6x1 : public SwipeStick {
 public:
  using MoveDel = void();
  engine::Event<> MoveRightEvent;
  engine::Event<> MoveLeftEvent;
  engine::Event<> MoveDownEvent;
  engine::Event<> MoveUpEvent;

  float Distance2() const { return Values().SquaredLength(); }

 protected:
  void BeginPress(const engine::PointerEvent& e) override;
  void EndPress(const engine::PointerEvent& e) override;

 private:
  void Move();

  engine::Vector2 positionDown;
  engine::Vector2 positionStop;
};

}  // namespace orchard
