/*
 * Fits the largest centred 9:16 area into a drawable and turns drawable pixels into pixels of that
 * area.
 */
#include "app/Letterbox.h"

#include <cmath>

namespace orchard::app {

namespace {
constexpr long kAspectWidth = 9, kAspectHeight = 16;
}

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight) {
  // A drawable without area gives an empty box, which Empty() reports.
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  Letterbox box;
  // Integer arithmetic keeps the area exactly 9:16 up to one pixel and centred on whole pixels.
  if (static_cast<long>(drawableWidth) * kAspectHeight > static_cast<long>(drawableHeight) * kAspectWidth) {
    box.height = drawableHeight;
    // For 1920x1080, 30720 > 9720 picks this branch: the height stays 1080, 607.5 rounds to a
    // width of 608, and x becomes 656.
    box.width = static_cast<int>(std::lround(static_cast<double>(drawableHeight) * kAspectWidth / kAspectHeight));
  } else {
    box.width = drawableWidth;
    box.height = static_cast<int>(std::lround(static_cast<double>(drawableWidth) * kAspectHeight / kAspectWidth));
  }
  box.x = (drawableWidth - box.width) / 2;
  box.y = (drawableHeight - box.height) / 2;
  return box;
}

engine::Vector2 Letterbox::ToScreen(engine::Vector2 drawable) const {
  return {drawable.x - static_cast<float>(x), static_cast<float>(y + height) - drawable.y};
}

}  // namespace orchard::app
