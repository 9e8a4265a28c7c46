#pragma once
// A fruit that lands on a full column comes to rest above the top row, outside the well, and
// the game is over. This draws such a fruit inside the well's rim instead, in front of the
// column's top fruit, so the player sees which column overflowed. Only its picture moves: the
// fruit stays where the rules put it. Put it on an object of its own in a drop board.

#include "engine/Behaviour.h"

namespace orchard {

class GoManager2x1;

class OverflowFruitShown : public engine::Behaviour {
 public:
  float below = 0.75f;  // how far under the top row's upper edge the picture's centre is drawn

 protected:
  void OnStart() override;
  void Tick(float) override;

 private:
  GoManager2x1* manager_ = nullptr;
};

}  // namespace orchard
