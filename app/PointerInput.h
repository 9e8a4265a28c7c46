#pragma once
// Numbers the pointers of a front end the same way in the window and the browser:
// the mouse is pointer 0 while its button is down; each finger (or pen) gets the
// lowest free pointer from 1 up for as long as it touches. Positions reach the game in
// whole game pixels.

#include <map>

#include "app/GameHost.h"

namespace orchard::app {

class PointerInput {
 public:
  static constexpr int kMousePointer = 0;

  // Positions are game pixels (origin bottom-left, y upward).
  void MouseDown(GameHost& host, engine::Vector2 at);
  void MouseMove(GameHost& host, engine::Vector2 at);
  void MouseUp(GameHost& host, engine::Vector2 at);
  // `finger` is the front end's own id of a touch, stable from its down to its up.
  void FingerDown(GameHost& host, long long finger, engine::Vector2 at);
  void FingerMove(GameHost& host, long long finger, engine::Vector2 at);
  void FingerUp(GameHost& host, long long finger, engine::Vector2 at);

 private:
  bool mouseDown_ = false;
  std::map<long long, int> fingers_;  // finger -> pointer
};

}  // namespace orchard::app
