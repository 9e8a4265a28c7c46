/*
 * Each tick turns the board manager's remaining danger time into a digit picture or a transparent
 * sprite. A missing manager or map manager counts as no danger.
 */
#include "drop/CountdownDigit.h"

#include <cmath>
#include <string>

#include "drop/GoManager2x1.h"
#include "drop/MapManager2x1.h"
#include "drop/PlayerManager2x1.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "score/GameOver6x2.h"
#include "score/Score6x2.h"

namespace orchard {

void CountdownDigit::OnStart() {
  manager_ = GetScene().FindBehaviour<GoManager2x1>(engine::Inactive::Include);
  sprite_ = Owner().Get<engine::SpriteRenderer>();
  // Sets the sprite's opacity at once, so the scene's own value does not linger until the first
  // tick.
  Tick(0);
}

// Once the game-over panel shows, the seconds left mean nothing: the game has ended.
bool CountdownDigit::GameOverShown() const {
  const Score6x2* score = manager_ && manager_->pm ? manager_->pm->score : nullptr;
  return score && score->gameOver && score->gameOver->Owner().IsActive();
}

void CountdownDigit::Tick(float) {
  if (!sprite_) return;
  const bool danger = manager_ && manager_->mm && manager_->mm->isStart && !GameOverShown();
  const float left = danger ? manager_->DangerSecondsLeft() : 0;
  // With 3.2 seconds left this gives 4.
  shown_ = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
  sprite_->color.a = shown_ > 0 ? opacity : 0;
  // While hidden the old picture stays, so no picture is requested for digit 0.
  if (shown_ > 0) sprite_->picture = pictures + std::to_string(shown_);
}

}  // namespace orchard
