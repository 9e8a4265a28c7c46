#pragma once
// A game-over panel: each time it is switched on it starts at `scaleStart` and grows toward
// `scaleMax`, closing the fraction clamp(speed * frame time) of the gap each frame, until its
// x scale is within the panel's stop gap of full size. There is no final snap.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace orchard {

class GrowingPanel : public engine::Behaviour {
 public:
  engine::Vector3 scaleStart{0, 0, 0};
  engine::Vector3 scaleMax;
  float speed = 6;

  engine::Routine Scale();

 protected:
  GrowingPanel(engine::Vector3 fullScale, float stopGap) : scaleMax(fullScale), stopGap_(stopGap) {}
  void OnSwitchedOn() override;

 private:
  float stopGap_;
};

}  // namespace orchard
