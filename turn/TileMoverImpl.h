/*
 * Runs a tile's glides and merge flights as routines that raise and lower the manager's busy
 * counters. ChangeState stores the target and starts a routine, which covers a fraction of the
 * remaining distance each frame, slowing as it nears, and snaps onto the target once close enough.
 * Without a manager found at creation, no animation starts.
 */
#pragma once
// The shared tile mover code; included by each board's mover source, which instantiates it.

#include <cmath>

#include "engine/Scene.h"
#include "spawn/ValueLadder.h"
#include "turn/TileMover.h"

namespace orchard {

namespace tile_motion {
inline constexpr float kTurnArrivalDistance = 0.05f;
}  // namespace tile_motion

template <class Rules>
void TileMover<Rules>::OnCreate() {
  gom = GetScene().template FindBehaviour<typename Rules::Manager>();
  fcs = ShadowOf<typename Rules::Shadow>(Owner());
}

template <class Rules>
void TileMover<Rules>::ChangeState(int state, engine::Vector3 position) {
  moveState = state;
  if (!gom) return;  // no board to hold busy
  if (state == kTurnMotion) {
    positionNext = position;
    StartRoutine(MoveStart());
  } else if (state == kMergeFlight) {
    positionNext = position;
    StartRoutine(MoveMerge());
  }
}

template <class Rules>
engine::Routine TileMover<Rules>::MoveStart() {
  ++gom->isMove;
  while (engine::Distance(Owner().WorldPosition(), positionNext) > tile_motion::kTurnArrivalDistance) {
    ApproachTarget(speed);
    co_await engine::NextFrame{};
  }
  Owner().SetWorldPosition(positionNext);
  --gom->isMove;
}

template <class Rules>
engine::Routine TileMover<Rules>::MoveMerge() {
  ++gom->isMerge;
  // Kept from before the first move, because RefillCellLeft works out the cell to refill from it.
  positionStart = Owner().WorldPosition();
  while (engine::Distance(Owner().WorldPosition(), positionNext) > Rules::kFlightLandingDistance) {
    ApproachTarget(speed * Rules::kFlightRateFactor);
    co_await engine::NextFrame{};
  }
  Owner().SetWorldPosition(positionNext);
  // Comes before isMerge drops, so the board can't count as idle while the cell left is still
  // empty.
  RefillCellLeft();
  if constexpr (Rules::kFlightLingersOneFrame) {
    --gom->isMerge;
    co_await engine::NextFrame{};
    Owner().SwitchOff();
  } else {
    // Switching itself off ends this routine at its next wait, so the counter still drops.
    Owner().SwitchOff();
    --gom->isMerge;
  }
}

template <class Rules>
int TileMover<Rules>::IntName(std::string_view name) {
  return ValueFromName(name);
}

template <class Rules>
void TileMover<Rules>::ApproachTarget(float rate) {
  // At rate 10 and a frame time of 0.02 this is 0.2 of the gap; the clamp keeps a long frame from
  // overshooting.
  const float t = engine::Clamp01(rate * FrameTime());
  Owner().SetWorldPosition(engine::Approach(Owner().WorldPosition(), positionNext, t));
}

template <class Rules>
void TileMover<Rules>::RefillCellLeft() {
  // World x and y serve as column and row; rounding absorbs drift, so 0.98 gives 1 where a plain
  // cast would give 0.
  gom->Generate6x2(static_cast<int>(std::lround(positionStart.x)), static_cast<int>(std::lround(positionStart.y)));
}

}  // namespace orchard
