/*
 * Shrinks the frame on demand and eases it back a little every tick.
 */
#include "turn/MapCtrl6x2.h"

#include "engine/SceneObject.h"

namespace orchard {

namespace {
constexpr float kRestingScale = 0.8f;
// Just above resting, so the creep really gets to 0.8; aimed at 0.8 itself, it would only close in
// on it.
constexpr float kCreepTarget = 0.801f;
constexpr float kCreepPerFrame = 0.008f;
constexpr float kSmallScale = 0.6f;
}  // namespace

void MapCtrl6x2::Tick(float) { Scale(); }

void MapCtrl6x2::Scale() {
  engine::Vector3& scale = Owner().transform.localScale;
  if (scale.x > kRestingScale) scale = {kRestingScale, kRestingScale, kRestingScale};
  scale = engine::Approach(scale, {kCreepTarget, kCreepTarget, kCreepTarget}, kCreepPerFrame);
}

void MapCtrl6x2::ScaleChange() { Owner().transform.localScale = {kSmallScale, kSmallScale, kSmallScale}; }

}  // namespace orchard
