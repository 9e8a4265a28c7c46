/*
 * Runs the win panel as two routines started side by side: one grows, holds and shrinks the first
 * child, the other turns it once. A tap and the end of the shrink both lead to GoActive, which
 * calls the stored callbacks and only then switches the object off.
 */
#include "score/Winer6x2.h"

#include <algorithm>
#include <utility>

#include "engine/SceneObject.h"

namespace orchard {

void Winer6x2::OnCreate() {
  engine::SceneObject* panel = Owner().Child(std::size_t{0});
  rtf = panel ? panel->Get<engine::RectTransform>() : nullptr;
  bt = Owner().Get<engine::Button>();
  if (bt) bt->onClick.Add<&Winer6x2::Click>(this);
}

void Winer6x2::StartActive(int c, int r, GenerateDel gd) {
  // Must run before x, y and gd1 are overwritten below. gd1 stays set after a close, so without
  // the IsActive test, opening a closed panel would queue a callback that was already called.
  if (Owner().IsActive() && gd1) earlier_.push_back({x, y, std::move(gd1)});
  Owner().SwitchOn();
  gd1 = std::move(gd);
  x = c;
  y = r;
  isClick = false;
  // Without its growing child the panel cannot show; closing at once still refills the cell.
  if (!rtf) return GoActive(x, y, gd1);
  rtf->Owner().transform.localScale = scaleStart;
  StartRoutine(Scale());
  StartRoutine(Rotate());
}

void Winer6x2::Click() {
  if (isClick) GoActive(x, y, gd1);
}

void Winer6x2::GoActive(int c, int r, GenerateDel gd) {
  // Taken out first: a refill may open the panel again.
  std::vector<PendingRefill> refills = std::exchange(earlier_, {});
  for (const PendingRefill& refill : refills) refill.gd(refill.c, refill.r);
  if (gd) gd(c, r);
  Owner().SwitchOff();
}

engine::Routine Winer6x2::Scale() {
  engine::Vector3& scale = rtf->Owner().transform.localScale;
  while (scale.x < scaleTarget.x - 0.001f) {
    // Tested before this frame's step, so growth from 0.45 to 0.55 lets taps through from the next
    // frame. The flag then stays set during the hold and the shrink.
    if (scale.x > 0.5f) isClick = true;
    scale = engine::Approach(scale, scaleTarget, engine::Clamp01(speed * FrameTime() * 0.8f));
    co_await engine::NextFrame{};
  }
  scale = scaleTarget;
  co_await engine::Seconds{0.5};
  while (scale.x > scaleStart.x + 0.001f) {
    // With speed 5 and a 0.02 second frame the factor is 0.2 here against 0.08 while growing, so
    // the panel leaves faster than it came.
    scale = engine::Approach(scale, scaleStart, engine::Clamp01(speed * FrameTime() * 2));
    co_await engine::NextFrame{};
  }
  GoActive(x, y, gd1);
}

engine::Routine Winer6x2::Rotate() {
  double angle = 0;
  while (angle > -359.999) {
    // At 700 degrees per second and 0.02 second frames each step is 14 degrees: 25 steps reach
    // -350, and the 26th is held at -360 instead of -364.
    angle = std::max(angle - static_cast<double>(speedr) * FrameTime(), -360.0);
    rtf->Owner().transform.localRotation = static_cast<float>(angle);
    co_await engine::NextFrame{};
  }
  rtf->Owner().transform.localRotation = -360;
}

}  // namespace orchard
