#pragma once
// What both score keepers share: the score, the win counters, the score label, the pop-up
// pool and the home button. Score6x2 and Score6x1 differ only in how a game ends.
//
// The keeper's object is the score display, with the children "Score" (itself with a label
// child "Score", and the parent of every pop-up) and "Button" (home).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ui.h"
#include "score/ScoreInfo.h"

namespace orchard {

class ScoreKeeper : public engine::Behaviour {
 public:
  engine::SceneObject* scoreSon = nullptr;
  engine::Text* text = nullptr;
  std::int32_t score = 0;
  std::int32_t gua = 0;     // wins of the running game
  std::int32_t jinGua = 0;  // raised only by JinGua
  engine::Button* btggl = nullptr;
  std::vector<engine::SceneObject*> gosp;  // the pop-up pool; never shrinks

  // Adds the points of one merge, shows the total and one pop-up (also for 0 points).
  // The score saturates at the int32 limits instead of overflowing.
  void ScoreAdd(int scorePlus);
  void CreateScorePlus(int scorePlus);
  // A fruit of `value` came to the board (a board's top fruit at most): the drop board's
  // every fruit that lands, a turn board's every tile a merge makes.
  void FruitMade(std::int32_t value) { highestFruit = std::max(highestFruit, value); }
  std::int32_t highestFruit = 0;
  // The first switched-off pop-up of `cache`, else a new copy of the template at `skinName`
  // under `scoreSon`; switched on. Null when the store has no such template.
  engine::SceneObject* Create(const std::string& skinName, std::vector<engine::SceneObject*>& cache);
  void Gua();
  void JinGua();
  // Home: back to the mode menu; the game is neither handed on nor stored.
  void OnGGLClick();

  // Texts of the pop-ups handed out in the scene's current frame, in order.
  const std::vector<std::string>& PopupsThisFrame() const;

 protected:
  // Finds the label and the home button on the display's children.
  void FindDisplay();
  // The hand-off record of the game as it stands.
  ScoreInfo Result() const;

 private:
  long popupFrame_ = -1;
  std::vector<std::string> popupTexts_;
};

}  // namespace orchard
