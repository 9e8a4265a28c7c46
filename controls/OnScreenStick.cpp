/*
 * Converts pointer positions into a stick input and places the knob to match. The pointer handlers
 * track whether a press is open and pass it to the virtual press steps, which by default end in
 * `HandleDrag` or `HandleRelease`. Both write `input`, the one state that the value getters read
 * and snap on demand. `StartUp` has to run first, because dragging needs the canvas it finds.
 */
#include "controls/OnScreenStick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/SceneObject.h"

namespace orchard {

using engine::Vector2;

namespace {

// A zero-sized ring has no radius to measure by: that axis reads 0 instead of infinity.
float DivideOrZero(float value, float unit) { return unit == 0 ? 0 : value / unit; }

// Unsigned angle in degrees between v and straight up; v is not (0, 0).
float DegreesFromUp(Vector2 v) {
  const double cosine = static_cast<double>(v.y) / std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
  return static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi);
}

}  // namespace

float OnScreenStick::HorizontalValue() const { return snapHorizontal ? Snap(input.x, Axis::Horizontal) : input.x; }

float OnScreenStick::VerticalValue() const { return snapVertical ? Snap(input.y, Axis::Vertical) : input.y; }

void OnScreenStick::OnPointerDown(const engine::PointerEvent& e) {
  pressed_ = true;
  lastSeen_ = e;
  BeginPress(e);
}

void OnScreenStick::OnDrag(const engine::PointerEvent& e) {
  if (!pressed_) return;
  lastSeen_ = e;
  MovePress(e);
}

void OnScreenStick::OnPointerUp(const engine::PointerEvent& e) {
  if (!pressed_) return;
  // Cleared before the press ends, so a switch-off during the release handling cannot end it
  // twice.
  pressed_ = false;
  EndPress(e);
}

// With no press open, `OnPointerUp` returns at once, so switching off an idle stick changes
// nothing.
void OnScreenStick::OnSwitchedOff() { OnPointerUp(lastSeen_); }

void OnScreenStick::StartUp() {
  handleRange = std::abs(handleRange);
  deadZone = std::abs(deadZone);
  ownRect = Owner().Get<engine::RectTransform>();
  canvas = FindCanvas();
  if (!canvas) std::fprintf(stderr, "orchard: stick \"%s\" lies in no canvas\n", Owner().Path().c_str());
  if (ring) ring->pivot = {0.5f, 0.5f};
  if (knob) {
    // Centred anchors and pivot make the anchored position (0, 0) the resting place that the
    // release returns to.
    knob->anchorMin = {0.5f, 0.5f};
    knob->anchorMax = {0.5f, 0.5f};
    knob->pivot = {0.5f, 0.5f};
    knob->SetAnchoredPosition({0, 0});
  }
}

engine::Canvas* OnScreenStick::FindCanvas() const {
  for (engine::SceneObject* o = &Owner(); o; o = o->Parent())
    if (auto* found = o->Get<engine::Canvas>()) return found;
  return nullptr;
}

engine::Camera* OnScreenStick::CanvasCamera() const {
  if (canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceCamera) return canvas->camera;
  return nullptr;
}

void OnScreenStick::HandleDrag(const engine::PointerEvent& e) {
  camera = CanvasCamera();
  if (!canvas || !ring) return;  // nothing to measure by; the missing canvas was logged at start-up
  const Vector2 radius = ring->Size() * 0.5f;
  const Vector2 offset = e.position - ring->ScreenCenter();
  const float scale = canvas->ScaleFactor();
  // At scale 0.5 a 300-unit ring has a radius of 75 pixels, so a finger 60 pixels right gives x =
  // 0.8 and moves the knob 120 units at a `handleRange` of 1.
  input = LimitedInput({DivideOrZero(offset.x, radius.x * scale), DivideOrZero(offset.y, radius.y * scale)});
  if (knob) knob->SetAnchoredPosition(input * radius * handleRange);
}

Vector2 OnScreenStick::LimitedInput(Vector2 raw) const {
  if (axisOption == AxisOption::Horizontal) raw.y = 0;
  if (axisOption == AxisOption::Vertical) raw.x = 0;
  // Measured after the unused axis is dropped, so sideways movement neither escapes the dead zone
  // nor shortens the input.
  const float length = raw.Length();
  if (length <= deadZone) return {0, 0};
  if (length > 1) return raw / length;
  return raw;
}

void OnScreenStick::HandleRelease() {
  input = {0, 0};
  if (knob) knob->SetAnchoredPosition({0, 0});
}

float OnScreenStick::Snap(float value, Axis axis) const {
  if (value == 0) return 0;
  const float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOption != AxisOption::Both) return sign;
  // A nonzero value means `input` is not (0, 0), as the angle needs. Input (0.3, 0.9) lies about
  // 18 degrees from up, so x snaps to 0 and y to 1; (0.6, 0.6) lies at 45 and snaps both to 1.
  const float fromUp = DegreesFromUp(input);
  if (axis == Axis::Horizontal) return fromUp < 22.5f || fromUp > 157.5f ? 0 : sign;
  return fromUp > 67.5f && fromUp < 112.5f ? 0 : sign;
}

Vector2 OnScreenStick::ScreenPointToRingPosition(Vector2 screen) const {
  if (!canvas || !ownRect || !ring) return {0, 0};
  const Vector2 local = ownRect->ScreenToLocal(screen);
  const Vector2 size = ownRect->Size();
  // Shifts the point from the zone's pivot to the ring's anchor; with both at the middle the two
  // terms cancel.
  return local - ring->anchorMax * size + ownRect->pivot * size;
}

}  // namespace orchard
