/*
 * Puts the question together from what the caller passes and holds the board's name in board_
 * until a button answers. Ask must come before StartNewGame, which has no other source for the
 * name.
 */
#include "shell/NewGameConfirm.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace orchard {

template <auto Handler>
void NewGameConfirm::Wire(const char* child) {
  engine::SceneObject* object = Owner().Child(child);
  if (auto* button = object ? object->Get<engine::Button>() : nullptr) button->onClick.Add<Handler>(this);
}

// Runs as the panel is first switched on, before a tap can reach it.
void NewGameConfirm::OnCreate() {
  Wire<&NewGameConfirm::StartNewGame>("Yes");
  Wire<&NewGameConfirm::Close>("No");
  Wire<&NewGameConfirm::Close>("Backdrop");
}

void NewGameConfirm::Ask(const std::string& board, const std::string& title, std::int32_t score) {
  board_ = board;
  if (engine::SceneObject* question = Owner().Child("Question"))
    if (auto* label = question->Get<engine::Text>())
      label->text = "Start a new game of " + title + "?\nYour unfinished game (score " + std::to_string(score) +
                    ") will be lost.";
  Owner().SwitchOn();
}

void NewGameConfirm::StartNewGame() {
  // Raised before the load, so that the host can drop the unfinished game before the board starts
  // and would continue it.
  onNewGame.Raise(board_);
  GetRuntime().LoadScene(board_);
}

void NewGameConfirm::Close() { Owner().SwitchOff(); }

}  // namespace orchard
