#pragma once
// A plain swipe stick that keeps its press flag, release values and angles and tells
// nobody of anything.

#include "controls/SwipeStick.h"

namespace orchard {

class FloatingJoystick0x0 : public SwipeStick {};

}  // namespace orchard
