#include "engine/Sprite.h"

#include "engine/SceneObject.h"

namespace engine {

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
