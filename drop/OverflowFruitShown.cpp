/*
 * Recomputes the picture offset of the board's fruits each frame, so one that stops qualifying
 * gets 0 again without a separate reset.
 */
#include "drop/OverflowFruitShown.h"

#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace orchard {

void OverflowFruitShown::OnStart() { manager_ = GetScene().FindBehaviour<GoManager2x1>(engine::Inactive::Include); }

void OverflowFruitShown::Tick(float) {
  if (!manager_) return;
  const engine::SceneObject& board = manager_->Owner();
  // Cells are centred on whole numbers, so height 10 puts the edge at 9.5.
  const float topEdge = static_cast<float>(manager_->height) - 0.5f;
  for (std::size_t i = 0; i < board.ChildCount(); ++i) {
    engine::SceneObject& fruit = *board.Child(i);
    auto* sprite = fruit.Get<engine::SpriteRenderer>();
    const auto* ctrl = fruit.Get<FruitCtrl2x1>();
    if (!sprite || !ctrl) continue;
    const float y = fruit.WorldPosition().y;
    // Landed (its controller is off) and resting above the grid.
    const bool over = fruit.IsActive() && !ctrl->Enabled() && y > topEdge;
    const float scale = fruit.transform.localScale.y;
    // At y 10 the shift is 9.5 - 0.75 - 10 = -1.25, which scale 0.5 turns into an offset of -2.5.
    sprite->offset.y = over && scale > 0 ? (topEdge - below - y) / scale : 0;
  }
}

}  // namespace orchard
