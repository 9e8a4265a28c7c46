#pragma once
// The merge burst, on the root of a pooled burst object: two coloured sprites ("E1", "E2")
// swell for a quarter second at a random rotation, the burst holds for a quarter second and
// then switches itself off, free for the next merge. Its particle group (EffectE3Parent)
// switches on with it.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace orchard {

class Effect1 : public engine::Behaviour {
 public:
  engine::SpriteRenderer* ce1 = nullptr;

  engine::Color Color() const { return color; }
  // Tints "E2" and "E1"; the particles take the colour a frame later.
  void SetColor(engine::Color value);

 protected:
  void OnCreate() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

 private:
  engine::Routine Scale();

  engine::SceneObject* tfE1 = nullptr;
  engine::SceneObject* tfE2 = nullptr;
  engine::SpriteRenderer* ce2 = nullptr;
  engine::Color color{1, 0, 0, 1};
  float E1Speed = 0;
  float E2Speed = 0;
  float timerScale = 0;
};

}  // namespace orchard
