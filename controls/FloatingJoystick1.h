#pragma once
// The barest floating stick: it shows the ring under the finger and keeps the control's
// input, nothing more. It does not look up its ring and knob; the scene sets them.

#include "controls/FloatingStick.h"

namespace orchard {

class FloatingJoystick1 : public FloatingStick {};

}  // namespace orchard
