#pragma once
// A menu button of a board whose game may have been left unfinished. Told by the game host
// that it was (ShowUnfinished), the button reads "Continue" with the score reached: its
// child "Text" (the board's name, when it has one) makes way for its child "Continue",
// whose label "Score" reads scoreCaption and the score, and its child button "NewGame"
// appears, which asks the scene's NewGameConfirm before a new game drops the unfinished
// one. The button's own click still loads the board, which then continues the game.
// Never told, it changes nothing.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace orchard {

class UnfinishedGameButton : public engine::Behaviour {
 public:
  std::string sceneName;     // the board, set by the scene
  std::string title;         // the board's name, as the question before a new game says it
  std::string scoreCaption;  // what the score follows on the button

  void ShowUnfinished(std::int32_t score);

 protected:
  void OnCreate() override;

 private:
  void AskForNewGame();

  std::int32_t score_ = 0;
};

}  // namespace orchard
