#pragma once
// The tile shadow of a turn board, on a tile's first child: pops the tile in whenever it
// is switched on, shrinks a merge result in from 2.5 times its size, spins endlessly,
// and registers the tile in the manager's settled grid when a pop-in or shrink-in ends.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "turn/BoardRules.h"

namespace orchard {

template <class Rules>
class TileShadow : public engine::Behaviour {
 public:
  engine::Vector3 scaleStart;  // the rest scale, as the template made it
  typename Rules::Manager* gom = nullptr;
  engine::RoutineHandle S;  // the pop-in of the last activation
  float scaleSpeed = 0;     // degrees per second; the sign is the direction
  float speedStart = 5;     // approach rate of the pop-in and shrink-in

  // Starts the shrink-in of a merge result in place of the pop-in; from now on this
  // tile pops in at rate 3. Called twice on every merge result, so two runs overlap.
  void GenerateNew();
  void ScaleStart(float speed);
  engine::Routine Scale();       // pop-in
  engine::Routine ScaleSmall();  // shrink-in

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnSwitchedOn() override;
  void Tick(float dt) override;

 private:
  void ApproachRestScale();
  void Settle();
  typename Rules::Manager* Board();
};

}  // namespace orchard
