/*
 * Finds the ring and knob by name and brackets the base class's press handling with a press flag
 * and a snapshot of the release values.
 */
#include "controls/SwipeStick.h"

#include "controls/StickAngle.h"
#include "engine/SceneObject.h"

namespace orchard {

namespace {
engine::RectTransform* ChildRect(engine::SceneObject* parent, const char* name) {
  engine::SceneObject* child = parent ? parent->Child(name) : nullptr;
  return child ? child->Get<engine::RectTransform>() : nullptr;
}
}  // namespace

void SwipeStick::OnCreate() {
  ring = ChildRect(&Owner(), "Background");
  // Without a "Background" child the knob is null too.
  knob = ChildRect(ring ? &ring->Owner() : nullptr, "Handle");
}

float SwipeStick::Dir() {
  dirVect = Values();
  return StickAngle(dirVect);
}

float SwipeStick::StopDir() {
  dirVect1 = {stopHor, stopVer};
  return StickAngle(dirVect1);
}

void SwipeStick::BeginPress(const engine::PointerEvent& e) {
  updown = 1;
  FloatingStick::BeginPress(e);
}

void SwipeStick::EndPress(const engine::PointerEvent& e) {
  // Read after the base call, both would be 0 and StopDir would give 0 for every swipe.
  stopHor = HorizontalValue();
  stopVer = VerticalValue();
  FloatingStick::EndPress(e);
  Released();
  updown = 0;
}

}  // namespace orchard
