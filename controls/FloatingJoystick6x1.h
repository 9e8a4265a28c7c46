#pragma once
// The four-way swipe stick of the turn boards.

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace orchard {

class FloatingJoystick6x1 : public engine::Behaviour {
 public:
  using MoveDel = void();
  engine::Event<> MoveRightEvent;
  engine::Event<> MoveLeftEvent;
  engine::Event<> MoveDownEvent;
  engine::Event<> MoveUpEvent;
};

}  // namespace orchard
