/*
 * Turns mouse and touch events into numbered pointer events for the game host. A press opens a
 * pointer, and moves and lifts pass through only while it is open, so the host gets no drag or up
 * from here without a down before it.
 */
#include "app/PointerInput.h"

#include <algorithm>

namespace orchard::app {

using Phase = engine::Runtime::PointerPhase;

void PointerInput::MouseDown(GameHost& host, engine::Vector2 at) {
  mouseDown_ = true;
  host.Pointer(Phase::Down, kMousePointer, at);
}

void PointerInput::MouseMove(GameHost& host, engine::Vector2 at) {
  // Moving the mouse with no button down sends nothing.
  if (mouseDown_) host.Pointer(Phase::Drag, kMousePointer, at);
}

void PointerInput::MouseUp(GameHost& host, engine::Vector2 at) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  host.Pointer(Phase::Up, kMousePointer, at);
}

void PointerInput::FingerDown(GameHost& host, long long finger, engine::Vector2 at) {
  fingers_.erase(finger);  // a finger whose lift was lost starts afresh
  // Counts up past the numbers in use: with 1 and 3 taken, the new finger gets 2. Starting at 1
  // keeps clear of the mouse's 0.
  int pointer = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == pointer; })) ++pointer;
  fingers_[finger] = pointer;
  host.Pointer(Phase::Down, pointer, at);
}

void PointerInput::FingerMove(GameHost& host, long long finger, engine::Vector2 at) {
  if (const auto it = fingers_.find(finger); it != fingers_.end()) host.Pointer(Phase::Drag, it->second, at);
}

void PointerInput::FingerUp(GameHost& host, long long finger, engine::Vector2 at) {
  const auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  host.Pointer(Phase::Up, it->second, at);
  fingers_.erase(it);
}

}  // namespace orchard::app
