#include "controls/StickAngle.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {
// The squared length below which a vector counts as (0, 0): 0.00001 squared, as a float.
constexpr float kZeroSquaredLength = 9.9999994e-11f;
}  // namespace

float StickAngle(engine::Vector2 v) {
  const float squaredLength = v.x * v.x + v.y * v.y;
  if (squaredLength < kZeroSquaredLength) return 0;
  const float cosine = std::clamp(v.x / std::sqrt(squaredLength), -1.0f, 1.0f);
  const float degrees = static_cast<float>(std::acos(static_cast<double>(cosine))) * engine::kDegreesPerRadian;
  return v.y < 0 ? -degrees : degrees;
}

}  // namespace orchard
