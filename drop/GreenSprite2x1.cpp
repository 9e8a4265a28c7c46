/*
 * Pulses a warning sprite between its rest scale and a larger one, one step per tick. The start
 * step records the rest state, and switching off restores it.
 */
#include "drop/GreenSprite2x1.h"

#include <algorithm>

#include "drop/MapManager2x1.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace orchard {

namespace {
constexpr float kColourFromScale = 0.2f;
constexpr float kTurnWithin = 0.01f;
}  // namespace

void GreenSprite2x1::OnStart() {
  scaleStart = Owner().transform.localScale;
  sr = Owner().Get<engine::SpriteRenderer>();
  if (sr) colorStart = sr->color;
  mm = Owner().Root().Get<MapManager2x1>();
  if (mm) mm->gsList.push_back(this);
  restCaptured = true;
  SetEnabled(false);
}

void GreenSprite2x1::OnSwitchedOff() {
  if (!restCaptured) return;  // switched off before its start step: nothing to return to
  Owner().transform.localScale = scaleStart;
  if (sr) sr->color = colorStart;
}

void GreenSprite2x1::Tick(float) { ScaleLoop(); }

void GreenSprite2x1::ScaleLoop() {
  engine::Vector3& scale = Owner().transform.localScale;
  scalex = scale.x;
  if (sr) sr->color = scalex < kColourFromScale ? colorStart : colorEnd;
  // Chosen before the flag flips, so the step that turns round still moves the old way.
  const engine::Vector3 target = isScale ? scaleMax : scaleStart;
  // Each step closes only part of the gap, so the turn comes just short of the end: above 0.25 for
  // a maximum of 0.26.
  if (isScale && scalex > scaleMax.x - kTurnWithin)
    isScale = false;
  else if (!isScale && scalex < scaleStart.x + kTurnWithin)
    isScale = true;
  // At speed 6 a 0.02 s frame closes 12% of the gap; the cap at 1 keeps a long frame from
  // overshooting.
  scale = engine::Approach(scale, target, std::min(1.0f, scaleSpeed * FrameTime()));
}

}  // namespace orchard
