/*
 * Runs three routines side by side at each showing: one copies the burst's colour, one moves the
 * particle, one stretches it. Position is reset on showing, scale on collection. Flight and
 * stretch keep separate timers because they end at different times.
 */
#include "effects/EffectE3.h"

#include <cmath>

#include "effects/Effect1.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace orchard {

namespace {
constexpr float kFlightSeconds = 0.4f;
constexpr float kStretchSeconds = 0.32f;
}  // namespace

void EffectE3::OnCreate() {
  engine::SceneObject* sprite = Owner().Child("E3");
  c = sprite ? sprite->Get<engine::SpriteRenderer>() : nullptr;
  engine::SceneObject* group = Owner().Parent();
  engine::SceneObject* burst = group ? group->Parent() : nullptr;
  e1 = burst ? burst->Get<Effect1>() : nullptr;
}

void EffectE3::OnSwitchedOn() {
  Owner().transform.localPosition = {0, 0, 0};
  Generate();
  StartRoutine(ColorChange());
  StartRoutine(Move());
  StartRoutine(Scale());
}

void EffectE3::OnSwitchedOff() { Collect(); }

void EffectE3::Generate() { Owner().SwitchOn(); }

void EffectE3::Collect() {
  // The group's Generate picks only particles whose own flag is off, so this frees the particle
  // for the next burst.
  Owner().SwitchOff();
  Owner().transform.localScale = {1, 1, 1};
}

engine::Routine EffectE3::ColorChange() {
  // A merge tints the burst after obtaining it; the wait lets that colour arrive before it is
  // copied.
  co_await engine::NextFrame{};
  if (c && e1) c->color = e1->Color();
}

engine::Routine EffectE3::Move() {
  speed = engine::Rng().Float(2.2f, 3.2f);
  while (timer < kFlightSeconds) {
    // Read anew every frame because the group aims its particles only after switching them on.
    const float radians = Owner().transform.localRotation / engine::kDegreesPerRadian;
    const engine::Vector3 direction{std::cos(radians), std::sin(radians), 0};
    Owner().transform.localPosition = Owner().transform.localPosition + direction * (speed * FrameTime());
    timer += FrameTime();
    co_await engine::NextFrame{};
  }
  timer = 0;
}

engine::Routine EffectE3::Scale() {
  heightSpeed = engine::Rng().Float(0.8f, 1.8f);
  // A factor of 1 to 2 keeps the stretch along the flight at least as fast as across it: with
  // height at 1.0, width grows at 1.0 to 2.0 per second.
  widthSpeed = heightSpeed * engine::Rng().Float(1, 2);
  while (timerScale < kStretchSeconds) {
    const float dt = FrameTime();
    Owner().transform.localScale = Owner().transform.localScale + engine::Vector3{widthSpeed * dt, heightSpeed * dt, 0};
    timerScale += dt;
    co_await engine::NextFrame{};
  }
  timerScale = 0;
}

}  // namespace orchard
