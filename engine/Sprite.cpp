/*
 * Converts between world units and screen pixels around the camera's position, and scales a
 * background sprite to cover the view, both through PixelsPerUnit.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

float Camera::PixelsPerUnit(Vector2 screen) const {
  const float byHeight = screen.y / (2 * orthographicSize);
  if (keptAspect <= 0) return byHeight;
  // With orthographicSize 5 and keptAspect 1, a 600 by 1000 screen gives min(100, 60) = 60, so 10
  // units of width stay visible.
  return std::min(byHeight, screen.x / (2 * orthographicSize * keptAspect));
}

void ScreenCover::OnStart() {
  camera_ = GetScene().FindBehaviour<Camera>();
  Fit();
}

void ScreenCover::Tick(float) {
  if (!(GetRuntime().ScreenSize() == fittedTo_)) Fit();
}

void ScreenCover::Fit() {
  const auto* sprite = Owner().Get<SpriteRenderer>();
  // Recorded before the early return, so a missing camera or an empty sprite is tried again only
  // after a size change or a direct Fit call.
  fittedTo_ = GetRuntime().ScreenSize();
  if (!sprite || !camera_ || sprite->size.x <= 0 || sprite->size.y <= 0) return;
  const Vector2 view = camera_->ViewSize(fittedTo_);
  const float scale = std::max(view.x / sprite->size.x, view.y / sprite->size.y);
  const Vector3 eye = camera_->Owner().WorldPosition();
  Owner().transform.localPosition = {eye.x, eye.y, Owner().transform.localPosition.z};
  Owner().transform.localScale = {scale, scale, 1};
}

Vector2 Camera::WorldToScreen(Vector3 world, Vector2 screen) const {
  const Vector3 eye = Owner().WorldPosition();
  return Vector2{world.x - eye.x, world.y - eye.y} * PixelsPerUnit(screen) + screen * 0.5f;
}

Vector3 Camera::ScreenToWorld(Vector2 point, Vector2 screen) const {
  const Vector3 eye = Owner().WorldPosition();
  const Vector2 w = (point - screen * 0.5f) / PixelsPerUnit(screen);
  return {w.x + eye.x, w.y + eye.y, 0};
}

}  // namespace engine
