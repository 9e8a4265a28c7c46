#pragma once
// The menu's question before a new game on a board drops that board's unfinished game: a
// panel over the menu, switched off until asked. Its label "Question" names the board and
// the score; its button "Yes" raises onNewGame (the host drops the unfinished game) and
// loads the board, which then starts afresh; its button "No" and its full-screen button
// "Backdrop", which keeps taps off the menu under it, close it.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Ui.h"

namespace orchard {

class NewGameConfirm : public engine::Behaviour {
 public:
  engine::Event<const std::string&> onNewGame;  // the board whose unfinished game goes

  void Ask(const std::string& board, const std::string& title, std::int32_t score);
  // Closes the question as "No" does, the unfinished game kept (Escape).
  void Close();

 protected:
  void OnCreate() override;

 private:
  void StartNewGame();
  template <auto Handler>
  void Wire(const char* child);

  std::string board_;
};

}  // namespace orchard
