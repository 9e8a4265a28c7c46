#include "effects/EffectE3Parent.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"

namespace orchard {

void EffectE3Parent::OnSwitchedOn() { Generate(); }

void EffectE3Parent::Generate() {
  engine::SceneObject& group = Owner();
  activeCount = 0;
  const int a = engine::Rng().Int(5, 7);
  for (std::size_t i = 0; i < group.ChildCount(); ++i) {
    engine::SceneObject& particle = *group.Child(i);
    if (!particle.IsOwnActive() && activeCount < a) {
      particle.SwitchOn();  // flies its first step at once, still along its old direction
      ++activeCount;
    }
  }
  const int b = engine::Rng().Int(1, 361);
  if (activeCount == 0) return;  // a group with no free particle has nothing to aim
  const int step = 360 / activeCount;
  for (std::size_t i = 0; i < group.ChildCount(); ++i) {
    engine::SceneObject& particle = *group.Child(i);
    if (!particle.IsOwnActive()) continue;
    particle.SetWorldRotation(static_cast<float>(b + activeCount * step));
    --activeCount;
  }
}

}  // namespace orchard
