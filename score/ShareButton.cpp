/*
 * Words the last game on a click and leaves the text in the static `asked`, where a later click
 * overwrites it. The host has to set `available` before the object is created, since only OnCreate
 * reads it.
 */
#include "score/ShareButton.h"

#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "score/GameStatistics.h"
#include "score/ResultsScreenParts.h"
#include "score/Settlement6x2.h"

namespace orchard {

std::string ShareButton::Words(const std::string& boardTitle) {
  const ScoreInfo& game = Settlement6x2::score;
  std::string words = "Orchard, " + boardTitle;
  // The daily may belong to another scene than the game just played; its number is then left out.
  if (GameStatistics::daily && GameStatistics::daily->sceneName == game.sceneName)
    words += ", Daily #" + std::to_string(GameStatistics::daily->number);
  words += ": " + std::to_string(game.score) + " points, " + std::to_string(game.guaCount) +
           (game.guaCount == 1 ? " round won" : " rounds won");
  if (game.highestFruit > 0) words += ", highest fruit " + std::to_string(game.highestFruit);
  return words;
}

void ShareButton::OnCreate() {
  if (!available) Owner().SwitchOff();
}

void ShareButton::OnStart() {
  if (auto* button = Owner().Get<engine::Button>()) button->onClick.Add<&ShareButton::Share>(this);
}

void ShareButton::Share() {
  // The board's name as its results panel titles it.
  engine::SceneObject* panel = ChildOf(ChildOf(Owner().Parent(), "Score"), Settlement6x2::score.sceneName);
  engine::SceneObject* title = ChildOf(panel, "Title");
  const auto* label = title ? title->Get<engine::Text>() : nullptr;
  // Without a title label the scene's own name is used, such as "Scene2x1".
  asked = Words(label ? label->text : Settlement6x2::score.sceneName);
}

}  // namespace orchard
