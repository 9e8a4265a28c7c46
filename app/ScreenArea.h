#pragma once
// The game's screen inside a window: the whole drawable, whatever its shape. The game
// itself keeps its 9:16 play area whole on any screen (its cameras and canvases fit it),
// so no front end adds bars.

#include "engine/Math.h"

namespace orchard::app {

struct ScreenArea {
  // The game area in drawable pixels, from the window's top-left corner, y downward.
  int x = 0, y = 0, width = 0, height = 0;

  static ScreenArea Whole(int drawableWidth, int drawableHeight);

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const ScreenArea&) const = default;
  engine::Vector2 ScreenSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // A drawable pixel to the game's screen pixels: origin at the area's bottom-left, y upward.
  // Points outside the area map outside the screen rather than onto its edge, so a finger
  // that slides off the game keeps its direction.
  engine::Vector2 ToScreen(engine::Vector2 drawable) const;
};

}  // namespace orchard::app
