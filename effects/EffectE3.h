#pragma once
// One particle of a burst: shown by its group, it flies outwards along its own x axis for
// 0.4 s, stretches for 0.32 s (more along its flight than across it) and takes the burst's
// colour one frame after it is shown. The burst switching off collects it: own flag off,
// scale back to (1, 1, 1).

#include "engine/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace orchard {

class Effect1;

class EffectE3 : public engine::Behaviour {
 public:
  // Switches its own object on.
  void Generate();
  // Switches its own object off and resets its scale.
  void Collect();

 protected:
  void OnCreate() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

 private:
  engine::Routine ColorChange();
  engine::Routine Move();
  engine::Routine Scale();

  engine::SpriteRenderer* c = nullptr;
  Effect1* e1 = nullptr;
  float timer = 0;
  float speed = 0;
  float widthSpeed = 0;
  float heightSpeed = 0;
  float timerScale = 0;
};

}  // namespace orchard
