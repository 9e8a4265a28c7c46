#pragma once
// The stick angle every swipe stick reports as `Dir` and `StopDir`: the signed angle in
// degrees of a 2D vector from the +x axis, in (-180, 180]. 0 is right, 90 up, 180 left,
// -90 down; a vector shorter than 0.00001 gives 0, and y = -0 counts as not negative,
// so straight left is 180 and never -180.

#include "engine/Math.h"

namespace orchard {

float StickAngle(engine::Vector2 v);

}  // namespace orchard
