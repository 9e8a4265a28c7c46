/*
 * Switches a menu button's children over to their continue state and keeps the score, which the
 * later click on "NewGame" passes on to the question.
 */
#include "shell/UnfinishedGameButton.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "shell/NewGameConfirm.h"

namespace orchard {

void UnfinishedGameButton::OnCreate() {
  engine::SceneObject* newGame = Owner().Child("NewGame");
  if (auto* button = newGame ? newGame->Get<engine::Button>() : nullptr)
    button->onClick.Add<&UnfinishedGameButton::AskForNewGame>(this);
}

void UnfinishedGameButton::ShowUnfinished(std::int32_t score) {
  score_ = score;
  // Each child is looked up on its own, so a button lacking one still gets the rest.
  if (engine::SceneObject* text = Owner().Child("Text")) text->SwitchOff();
  if (engine::SceneObject* shown = Owner().Child("Continue")) {
    if (auto* label = shown->Child("Score") ? shown->Child("Score")->Get<engine::Text>() : nullptr)
      label->text = scoreCaption + std::to_string(score);
    shown->SwitchOn();
  }
  if (engine::SceneObject* newGame = Owner().Child("NewGame")) newGame->SwitchOn();
}

void UnfinishedGameButton::AskForNewGame() {
  // The question panel is switched off until asked, so inactive objects have to be searched as
  // well.
  if (auto* confirm = GetScene().FindBehaviour<NewGameConfirm>(engine::Inactive::Include))
    confirm->Ask(sceneName, title, score_);
}

}  // namespace orchard
