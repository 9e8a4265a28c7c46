#pragma once
// Keeps its object upright in world space, whatever its parents' rotation: a turn tile's
// fruit picture sits on the spinning halo so it grows and shrinks with it, yet the value
// drawn on it always reads straight. Parents tick first in scene order, so each frame is
// drawn upright.

#include "engine/Behaviour.h"

namespace orchard::content {

class UprightSprite : public engine::Behaviour {
 protected:
  void Tick(float dt) override;
};

}  // namespace orchard::content
