/*
 * Covers the whole drawable with the game's screen and converts its top-down pixels to the
 * screen's bottom-up ones.
 */
#include "app/ScreenArea.h"

namespace orchard::app {

ScreenArea ScreenArea::Whole(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  return {0, 0, drawableWidth, drawableHeight};
}

engine::Vector2 ScreenArea::ToScreen(engine::Vector2 drawable) const {
  return {drawable.x - static_cast<float>(x), static_cast<float>(y + height) - drawable.y};
}

}  // namespace orchard::app
