#pragma once
// The danger countdown's seconds as one large digit over the well: while the danger state
// is on, the sprite on its object shows the whole seconds left, rounded up (5, 4, 3, 2, 1),
// with the digit pictures `pictures` + N; otherwise, and once the game-over panel shows, the
// sprite is transparent.

#include <string>

#include "engine/Sprite.h"

namespace orchard {

class GoManager2x1;

class CountdownDigit : public engine::Behaviour {
 public:
  float opacity = 0.85f;
  std::string pictures = "ui/digit_";  // the digit pictures' names, before the digit

  // The digit showing, 0 for none.
  int Shown() const { return shown_; }

 protected:
  void OnStart() override;
  void Tick(float) override;

 private:
  bool GameOverShown() const;

  GoManager2x1* manager_ = nullptr;
  engine::SpriteRenderer* sprite_ = nullptr;
  int shown_ = 0;
};

}  // namespace orchard
