#pragma once
// The game's 9:16 screen inside a window of any shape: the largest centred 9:16 area,
// with bars on the two sides that are left over.

#include "engine/Math.h"

namespace orchard::app {

struct Letterbox {
  // The game area in drawable pixels, from the window's top-left corner, y downward.
  int x = 0, y = 0, width = 0, height = 0;

  static Letterbox Fit(int drawableWidth, int drawableHeight);

  bool Empty() const { return width <= 0 || height <= 0; }
  engine::Vector2 ScreenSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // A drawable pixel to the game's screen pixels: origin at the area's bottom-left, y upward.
  // Points in the bars map outside the screen rather than onto its edge, so a finger that
  // slides off the game keeps its direction.
  engine::Vector2 ToScreen(engine::Vector2 drawable) const;
};

}  // namespace orchard::app
