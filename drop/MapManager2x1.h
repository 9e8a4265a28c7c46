#pragma once
// The danger state of the drop board and the warning sprites that show it. The sprites
// register themselves in their start steps; with none registered the state never turns on.

#include <vector>

#include "engine/Behaviour.h"

namespace orchard {

class GreenSprite2x1;

class MapManager2x1 : public engine::Behaviour {
 public:
  std::vector<GreenSprite2x1*> gsList;
  bool isStart = false;

  // Turns the danger state on and sets every warning sprite pulsing.
  void OverStart();
  // Turns the danger state off and returns every warning sprite to rest.
  void OverEnd();
};

}  // namespace orchard
