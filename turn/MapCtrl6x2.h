#pragma once
// The board frame scaler: a merge makes the frame jump small, and every frame it creeps
// back toward its resting size. The creep is a fixed fraction per frame, not per second.

#include "engine/Behaviour.h"

namespace orchard {

class MapCtrl6x2 : public engine::Behaviour {
 public:
  // One frame of the return: held at 0.8 once past it, then 0.008 of the way to 0.801.
  void Scale();
  // The frame's small size, at once.
  void ScaleChange();

 protected:
  void Tick(float dt) override;
};

}  // namespace orchard
