#pragma once
// One warning sprite of the danger line. It registers with the MapManager2x1 on the root of
// its hierarchy and disables itself at start; while enabled it swells towards scaleMax and
// back, and shows the warning colour whenever its x scale is 0.2 or more. Disabled, it
// returns to its rest size and colour.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace orchard {

class MapManager2x1;

class GreenSprite2x1 : public engine::Behaviour {
 public:
  // One step of the pulse.
  void ScaleLoop();

 protected:
  void OnStart() override;
  void OnSwitchedOff() override;
  void Tick(float dt) override;

 private:
  MapManager2x1* mm = nullptr;
  engine::Vector3 scaleStart;
  engine::SpriteRenderer* sr = nullptr;
  engine::Color colorStart;
  engine::Vector3 scaleMax{0.26f, 0.26f, 1};
  float scaleSpeed = 6;
  engine::Color colorEnd = engine::Color::FromBytes(248, 169, 184, 255);
  bool isScale = true;
  float scalex = 0;
  bool restCaptured = false;  // the start step has taken the rest size and colour
};

}  // namespace orchard
