/*
 * Plays one burst per switch-on: a random turn, then a routine that grows the two sprites, waits
 * and switches the object off. Switching off restores the sizes, so a reused burst does not start
 * out swollen. A child or sprite that was not found is skipped.
 */
#include "effects/Effect1.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace orchard {

namespace {
constexpr float kGrowSeconds = 0.25f;
constexpr double kHoldSeconds = 0.25;
// The sizes every showing starts from.
constexpr engine::Vector3 kE1Rest{1, 1, 1};
constexpr engine::Vector3 kE2Rest{0.3f, 0.3f, 1};

engine::SpriteRenderer* SpriteOn(engine::SceneObject* part) {
  return part ? part->Get<engine::SpriteRenderer>() : nullptr;
}

void SetScale(engine::SceneObject* part, engine::Vector3 scale) {
  if (part) part->transform.localScale = scale;
}

void Grow(engine::SceneObject* part, float by) {
  if (part) part->transform.localScale = part->transform.localScale + engine::Vector3{by, by, 0};
}

void Tint(engine::SpriteRenderer* sprite, engine::Color color) {
  if (sprite) sprite->color = color;
}
}  // namespace

void Effect1::OnCreate() {
  tfE1 = Owner().Child("E1");
  tfE2 = Owner().Child("E2");
  ce1 = SpriteOn(tfE1);
  ce2 = SpriteOn(tfE2);
}

void Effect1::OnSwitchedOn() {
  Owner().transform.localRotation = engine::Rng().Float(0, 360);
  StartRoutine(Scale());
}

void Effect1::OnSwitchedOff() {
  SetScale(tfE1, kE1Rest);
  SetScale(tfE2, kE2Rest);
}

void Effect1::SetColor(engine::Color value) {
  color = value;
  Tint(ce2, value);
  Tint(ce1, value);
}

engine::Routine Effect1::Scale() {
  // E1 gains about 0.5 to 0.63 in its 0.25 seconds, from 1 to roughly 1.6; E2 gains about 0.75 to
  // 1, from 0.3 to roughly 1.3.
  E1Speed = engine::Rng().Float(2, 2.5f);
  E2Speed = engine::Rng().Float(3, 4);
  while (timerScale < kGrowSeconds) {
    const float dt = FrameTime();
    Grow(tfE1, E1Speed * dt);
    Grow(tfE2, E2Speed * dt);
    timerScale += dt;
    co_await engine::NextFrame{};
  }
  // The timer is a member and outlives the routine; left at its end value, it would keep the next
  // showing from growing.
  timerScale = 0;
  co_await engine::Seconds{kHoldSeconds};
  Owner().SwitchOff();
}

}  // namespace orchard
