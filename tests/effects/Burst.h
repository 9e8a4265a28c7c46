#pragma once
// A burst fixture built like the game's "Effect/Effect1": "E1" and "E2" sprites, and a
// particle group of `particles` switched-off particles with their "E3" sprites.

#include <string>

#include "effects/Effect1.h"
#include "effects/EffectE3.h"
#include "effects/EffectE3Parent.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

namespace burst_fixture {

inline engine::Template BurstTemplate(int particles = 6) {
  return {"Effect1", [particles](engine::SceneObject& root) {
            root.Add<orchard::Effect1>();
            root.AddChild("E1").Add<engine::SpriteRenderer>();
            engine::SceneObject& e2 = root.AddChild("E2");
            e2.transform.localScale = {0.3f, 0.3f, 1};
            e2.Add<engine::SpriteRenderer>();
            engine::SceneObject& group = root.AddChild("Particles");
            group.Add<orchard::EffectE3Parent>();
            for (int i = 0; i < particles; ++i) {
              engine::SceneObject& particle = group.AddChild("Particle" + std::to_string(i));
              particle.Add<orchard::EffectE3>();
              particle.AddChild("E3").Add<engine::SpriteRenderer>();
              particle.SwitchOff();
            }
          }};
}

inline engine::SceneObject& Particles(engine::SceneObject& burst) { return *burst.Child("Particles"); }

}  // namespace burst_fixture
