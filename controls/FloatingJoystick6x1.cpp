#include "controls/FloatingJoystick6x1.h"

#include <cmath>

namespace orchard {

namespace {
// Screen pixels a swipe must exceed along its axis, whatever the ring's size or the screen's.
constexpr float kSwipeThreshold = 50;
}  // namespace

void FloatingJoystick6x1::BeginPress(const engine::PointerEvent& e) {
  positionDown = e.position;
  SwipeStick::BeginPress(e);
}

void FloatingJoystick6x1::EndPress(const engine::PointerEvent& e) {
  positionStop = e.position - positionDown;
  stopHor = positionStop.x;
  stopVer = positionStop.y;
  HideRing();
  Move();
  HandleRelease();
  updown = 0;
}

void FloatingJoystick6x1::Move() {
  const float h = stopHor, v = stopVer;
  if (std::abs(h) > kSwipeThreshold && std::abs(h) > std::abs(v)) (h > 0 ? MoveRightEvent : MoveLeftEvent).Raise();
  if (std::abs(h) < std::abs(v) && std::abs(v) > kSwipeThreshold) (v > 0 ? MoveUpEvent : MoveDownEvent).Raise();
}

}  // namespace orchard
