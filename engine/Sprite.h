#pragma once
// World-space drawing: sprites with a tint and a sorting order, and the camera that maps
// world units to screen pixels (origin bottom-left, y upward).

#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  std::string picture;  // asset name, "" for a plain rectangle
  Color color;          // tint
  int sortingOrder = 0;
  Vector2 size{1, 1};   // world units at scale 1, centred on the object
};

// An orthographic camera looking down -z; its object's position is the view centre.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color background{0.96f, 0.93f, 0.86f, 1};

  // Pixels per world unit on a screen of this size.
  float PixelsPerUnit(Vector2 screen) const { return screen.y / (2 * orthographicSize); }
  Vector2 WorldToScreen(Vector3 world, Vector2 screen) const;
  Vector3 ScreenToWorld(Vector2 point, Vector2 screen) const;
};

}  // namespace engine
