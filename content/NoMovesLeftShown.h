#pragma once
// Says at once that a turn board is stuck: once nine different fruits stand on it, all settled,
// no move can merge again, yet the rules end the game only at their next checks, 5 to 10
// seconds later. From that frame the tiles are drawn dimmed and the label on this behaviour's
// object reads on (switched on); the label goes once the game-over panel shows, which says the
// same. The rules' state is only read: the game ends on their own schedule.
//
// Put it on an object of its own beside the board; its child "Label" is switched off at start.

#include <algorithm>
#include <array>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "score/GameOver6x2.h"
#include "spawn/TurnBoardCells.h"
#include "spawn/ValueLadder.h"

namespace orchard::content {

template <class Manager>
class NoMovesLeftShown : public engine::Behaviour {
 public:
  float dimmed = 0.6f;  // the share of their colour the tiles keep

  bool Shown() const { return shown_; }

 protected:
  void OnStart() override {
    manager_ = GetScene().template FindBehaviour<Manager>(engine::Inactive::Include);
    gameOver_ = GetScene().template FindBehaviour<GameOver6x2>(engine::Inactive::Include);
    label_ = Owner().Child("Label");
  }

  void Tick(float) override {
    if (!manager_ || !label_) return;
    if (shown_) {
      if (label_->IsOwnActive() && gameOver_ && gameOver_->Owner().IsActive()) label_->SwitchOff();
      return;
    }
    if (!Stuck()) return;
    shown_ = true;
    label_->SwitchOn();
    for (const auto& column : manager_->map)
      for (engine::SceneObject* tile : column) Dim(*tile);
  }

 private:
  // Full, settled, every tile switched on (none waits for a win's refill) and no two alike:
  // nothing can change that any more.
  bool Stuck() const {
    if (!manager_->IsIdle()) return false;
    std::array<int, kBoardSize * kBoardSize> values{};
    std::size_t count = 0;
    for (const auto& column : manager_->map)
      for (const engine::SceneObject* tile : column) {
        if (!tile || !tile->IsActive()) return false;
        values[count++] = ValueFromName(tile->Name());
      }
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) == values.end();
  }

  void Dim(engine::SceneObject& object) const {
    if (auto* sprite = object.Get<engine::SpriteRenderer>())
      sprite->color = {sprite->color.r * dimmed, sprite->color.g * dimmed, sprite->color.b * dimmed, sprite->color.a};
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Dim(*object.Child(i));
  }

  const Manager* manager_ = nullptr;
  const GameOver6x2* gameOver_ = nullptr;
  engine::SceneObject* label_ = nullptr;
  bool shown_ = false;
};

}  // namespace orchard::content
