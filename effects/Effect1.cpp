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
}  // namespace

void Effect1::OnCreate() {
  tfE1 = Owner().Child("E1");
  tfE2 = Owner().Child("E2");
  ce1 = tfE1->Get<engine::SpriteRenderer>();
  ce2 = tfE2->Get<engine::SpriteRenderer>();
}

void Effect1::OnSwitchedOn() {
  Owner().transform.localRotation = engine::Rng().Float(0, 360);
  StartRoutine(Scale());
}

void Effect1::OnSwitchedOff() {
  tfE1->transform.localScale = kE1Rest;
  tfE2->transform.localScale = kE2Rest;
}

void Effect1::SetColor(engine::Color value) {
  color = value;
  ce2->color = value;
  ce1->color = value;
}

engine::Routine Effect1::Scale() {
  E1Speed = engine::Rng().Float(2, 2.5f);
  E2Speed = engine::Rng().Float(3, 4);
  while (timerScale < kGrowSeconds) {
    const float dt = FrameTime();
    tfE1->transform.localScale = tfE1->transform.localScale + engine::Vector3{E1Speed * dt, E1Speed * dt, 0};
    tfE2->transform.localScale = tfE2->transform.localScale + engine::Vector3{E2Speed * dt, E2Speed * dt, 0};
    timerScale += dt;
    co_await engine::NextFrame{};
  }
  timerScale = 0;
  co_await engine::Seconds{kHoldSeconds};
  Owner().SwitchOff();
}

}  // namespace orchard
