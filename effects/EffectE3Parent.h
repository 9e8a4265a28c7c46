#pragma once
// The particle group of a burst: each showing switches on five or six of its switched-off
// particles and aims them evenly around the circle from a random start angle.

#include "engine/Behaviour.h"

namespace orchard {

class EffectE3Parent : public engine::Behaviour {
 public:
  int activeCount = 0;  // particles switched on by the last showing, counted down while aiming

  void Generate();

 protected:
  void OnSwitchedOn() override;
};

}  // namespace orchard
