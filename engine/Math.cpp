/*
 * Builds, chains and inverts the affine maps that place scene objects.
 */
#include "engine/Math.h"

namespace engine {

Affine Affine::Compose(Vector3 position, float rotationDegrees, Vector3 scale) {
  const double radians = static_cast<double>(rotationDegrees) / 57.29577951308232;
  const float cs = static_cast<float>(std::cos(radians));
  const float sn = static_cast<float>(std::sin(radians));
  // Scale applies before rotation: at 90 degrees with scale (2, 1), the point (1, 0) lands near
  // (0, 2) plus the position.
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};  // a zero scale has no inverse; map everything to 0
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone through the inverted linear part: scale 2 with tx 6 gives ia 0.5 and
  // a new tx of -3.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
