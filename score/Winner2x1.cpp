/*
 * Chains two routines: Scale grows the panel, then offers the button and starts ScaleDisappear,
 * which waits and shrinks it back. The button's handler is added at full size and taken off in
 * OnSwitchedOff, so both ways of closing, by click or by time, share one clean-up.
 */
#include "score/Winner2x1.h"

#include "engine/Scene.h"

namespace orchard {

void Winner2x1::OnStart() {
  goBt = GetScene().FindTagged("Winner");
  btwinner = goBt ? goBt->Get<engine::Button>() : nullptr;
  ShowButton(false);
  // Captured before the switch-off because later openings start from this scale and the shrink
  // ends at it.
  scaleStart = Owner().transform.localScale;
  Owner().SwitchOff();
}

void Winner2x1::OnSwitchedOn() {
  // Zero until the set-up has captured the authored scale.
  if (!(scaleStart == engine::Vector3{0, 0, 0})) Owner().transform.localScale = scaleStart;
}

void Winner2x1::OnSwitchedOff() {
  if (btwinner) btwinner->onClick.Remove<&Winner2x1::onClick>(this);
  ShowButton(false);
}

void Winner2x1::Win() {
  Owner().SwitchOn();
  StartRoutine(Scale());
}

void Winner2x1::onClick() {
  StopRoutine(disappear_);
  Owner().SwitchOff();
}

void Winner2x1::ShowButton(bool on) {
  if (goBt) goBt->Switch(on);
}

engine::Routine Winner2x1::Scale() {
  engine::Vector3& scale = Owner().transform.localScale;
  // With scaleMax at 1 the loop ends once the scale reaches about 0.9, and the line after it jumps
  // to exactly 1, so the button does not wait for a slow final approach.
  while (scale.x < scaleMax.x - 0.1f) {
    scale = engine::Approach(scale, scaleMax, engine::Clamp01(speed * FrameTime()));
    co_await engine::NextFrame{};
  }
  scale = scaleMax;
  ShowButton(true);
  if (btwinner) btwinner->onClick.Add<&Winner2x1::onClick>(this);
  // The handle is kept so that onClick can stop the timed shrink.
  disappear_ = StartRoutine(ScaleDisappear());
}

engine::Routine Winner2x1::ScaleDisappear() {
  co_await engine::Seconds{1.2};
  engine::Vector3& scale = Owner().transform.localScale;
  while (scale.x > scaleStart.x + 0.01f) {
    scale = engine::Approach(scale, scaleStart, engine::Clamp01(speed * FrameTime() * 2.5f));
    co_await engine::NextFrame{};
  }
  Owner().SwitchOff();
}

}  // namespace orchard
