/*
 * Gives the upright box around a draw item once its rectangle is mapped to the screen, and
 * compares such boxes.
 */
#pragma once
// Where a draw-list item lands on the screen: the box around its four corners, in screen pixels.

#include <algorithm>

#include "app/DrawList.h"

namespace testing_support {

struct Bounds {
  float left, bottom, right, top;
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  // Slack widens the outer box on each side: with 1, a left edge at 9.5 passes against 10.
  bool Inside(const Bounds& outer, float slack = 0) const {
    return left >= outer.left - slack && right <= outer.right + slack && bottom >= outer.bottom - slack &&
           top <= outer.top + slack;
  }
  // Boxes that only share an edge do not overlap.
  bool Overlaps(const Bounds& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

inline Bounds OnScreen(const orchard::app::DrawItem& item) {
  // Starts inside out, so the first corner sets all four sides.
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  const engine::Rect& r = item.rect;
  for (const engine::Vector2 corner :
       {r.min, r.min + engine::Vector2{r.size.x, 0}, r.min + engine::Vector2{0, r.size.y}, r.min + r.size}) {
    const engine::Vector2 p = item.toScreen.Apply(corner);
    b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
  }
  return b;
}

}  // namespace testing_support
