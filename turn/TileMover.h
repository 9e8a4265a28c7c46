#pragma once
// The tile mover of a turn board, on every tile: glides the tile to its new cell when
// its block turns, and flies it into the tile it merges with. Each animation holds one
// of the manager's busy counters raised from its first step (inside ChangeState) to
// its last, which is how the manager knows the board is idle.

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "turn/BoardRules.h"

namespace orchard {

template <class Rules>
class TileMover : public engine::Behaviour {
 public:
  static constexpr int kTurnMotion = 0;
  static constexpr int kMergeFlight = 1;

  int moveState = 0;  // the kind of the last animation asked for
  typename Rules::Manager* gom = nullptr;
  typename Rules::Shadow* fcs = nullptr;
  engine::Vector3 positionStart;  // where the current merge flight began
  engine::Vector3 positionNext;   // where the current animation ends
  float speed = 10;

  // State 0: a turn motion to `position`; state 1: a merge flight into `position`; any
  // other state is only stored. Several animations of one tile all steer to the newest target.
  void ChangeState(int state, engine::Vector3 position);
  // Turn motion: raises isMove, approaches the target, snaps onto it and lowers isMove.
  engine::Routine MoveStart();
  // Merge flight: raises isMerge, approaches the target; on landing refills the cell the
  // tile left, switches the tile off and lowers isMerge.
  engine::Routine MoveMerge();
  static int IntName(std::string_view name);

 protected:
  void OnCreate() override;

 private:
  void ApproachTarget(float rate);
  void RefillCellLeft();
};

}  // namespace orchard
