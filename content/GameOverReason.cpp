/*
 * Picks the label's text by looking for a GoManager2x1 in the scene, inactive ones included: none
 * means no moves, and a negative DangerSecondsLeft means time ran out.
 */
#include "content/GameOverReason.h"

#include "drop/GoManager2x1.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace orchard::content {

void GameOverReason::OnSwitchedOn() {
  auto* label = Owner().Get<engine::Text>();
  if (!label) return;
  const auto* well = GetScene().FindBehaviour<GoManager2x1>(engine::Inactive::Include);
  if (!well)
    label->text = kNoMoves;
  else
    label->text = well->DangerSecondsLeft() < 0 ? kTimeUp : kWellFull;
}

}  // namespace orchard::content
