#pragma once
// Picks a background's picture for the screen's shape, on the backdrop's object before its
// ScreenCover: the portrait picture on a portrait screen, its wide composition (twice as wide
// as tall, the same scene spread out) on a landscape one, so a wide window shows hills and
// trees beside the play area rather than a band of sky cut out of the portrait picture.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace orchard::content {

class ShapedBackdrop : public engine::Behaviour {
 public:
  std::string portrait, wide;  // asset names
  engine::Vector2 portraitShape{9, 16}, wideShape{2, 1};

 protected:
  void OnStart() override;
  void Tick(float) override;

 private:
  engine::Vector2 shapedFor_{0, 0};
};

}  // namespace orchard::content
