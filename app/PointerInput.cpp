#include "app/PointerInput.h"

#include <algorithm>
#include <cmath>

namespace orchard::app {

using Phase = engine::Runtime::PointerPhase;

namespace {

// A game pixel is far finer than a finger: positions go in whole, which keeps a game's
// journal, and the link that replays it, short (a fraction costs a link its whole float).
engine::Vector2 WholePixels(engine::Vector2 at) { return {std::round(at.x), std::round(at.y)}; }

}  // namespace

void PointerInput::MouseDown(GameHost& host, engine::Vector2 at) {
  mouseDown_ = true;
  host.Pointer(Phase::Down, kMousePointer, WholePixels(at));
}

void PointerInput::MouseMove(GameHost& host, engine::Vector2 at) {
  if (mouseDown_) host.Pointer(Phase::Drag, kMousePointer, WholePixels(at));
}

void PointerInput::MouseUp(GameHost& host, engine::Vector2 at) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  host.Pointer(Phase::Up, kMousePointer, WholePixels(at));
}

void PointerInput::FingerDown(GameHost& host, long long finger, engine::Vector2 at) {
  fingers_.erase(finger);  // a finger whose lift was lost starts afresh
  int pointer = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == pointer; })) ++pointer;
  fingers_[finger] = pointer;
  host.Pointer(Phase::Down, pointer, WholePixels(at));
}

void PointerInput::FingerMove(GameHost& host, long long finger, engine::Vector2 at) {
  if (const auto it = fingers_.find(finger); it != fingers_.end())
    host.Pointer(Phase::Drag, it->second, WholePixels(at));
}

void PointerInput::FingerUp(GameHost& host, long long finger, engine::Vector2 at) {
  const auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  host.Pointer(Phase::Up, it->second, WholePixels(at));
  fingers_.erase(it);
}

}  // namespace orchard::app
