#pragma once
// The steering stick of the drop board.

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace orchard {

class FloatingJoystick1x1 : public engine::Behaviour {
 public:
  using MoveDel = void();
  engine::Event<> MoveRightEvent;
  engine::Event<> MoveLeftEvent;
  engine::Event<> MoveDropEvent;
};

}  // namespace orchard
