/*
 * Compares the screen size with the last one handled each frame, and changes the sprite's picture
 * and proportions only when it differs.
 */
#include "content/ShapedBackdrop.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace orchard::content {

void ShapedBackdrop::OnStart() { Tick(0); }

void ShapedBackdrop::Tick(float) {
  const engine::Vector2 screen = GetRuntime().ScreenSize();
  if (screen == shapedFor_) return;
  shapedFor_ = screen;
  auto* sprite = Owner().Get<engine::SpriteRenderer>();
  if (!sprite) return;
  // A square screen counts as portrait.
  const bool landscape = screen.x > screen.y;
  sprite->picture = landscape ? wide : portrait;
  const engine::Vector2 shape = landscape ? wideShape : portraitShape;
  // Height is held at 1, so 9 by 16 gives a width of 0.5625.
  sprite->size = {shape.x / shape.y, 1};  // only the shape counts: the cover scales it
}

}  // namespace orchard::content
