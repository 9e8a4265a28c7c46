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
  Vector2 size{1, 1};    // world units at scale 1, centred on the object
  Vector2 offset{0, 0};  // where the picture's centre is drawn from the object's, in its units
};

// An orthographic camera looking down -z; its object's position is the view centre.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // half the view height in world units
  // The narrowest view (width over height) the camera keeps whole: on a screen narrower
  // than that it shows more height rather than cutting off the sides. 0: the height alone.
  float keptAspect = 0;
  Color background{0.96f, 0.93f, 0.86f, 1};

  // Pixels per world unit on a screen of this size.
  float PixelsPerUnit(Vector2 screen) const;
  // The world size the screen shows.
  Vector2 ViewSize(Vector2 screen) const { return screen / PixelsPerUnit(screen); }
  Vector2 WorldToScreen(Vector3 world, Vector2 screen) const;
  Vector3 ScreenToWorld(Vector2 point, Vector2 screen) const;
};

// Keeps the sprite on its object covering the whole screen, as the scene's first camera
// sees it: centred on the camera and scaled alike on both axes, so the picture is cut at
// two edges rather than stretched. For backgrounds; it refits when the screen changes size
// (the camera is taken to stand still).
class ScreenCover : public Behaviour {
 public:
  void Fit();

 protected:
  void OnStart() override;
  // Refits only when the screen changed size.
  void Tick(float) override;

 private:
  const Camera* camera_ = nullptr;
  Vector2 fittedTo_{0, 0};
};

}  // namespace engine
