#pragma once
// The results screen of every mode scene: home and play-again buttons, and, half a second
// after the scene starts, the results panel (a SettlementCtrl6x2) of the scene just played:
// the child of its child "Score" named like that scene.

#include "engine/Ui.h"
#include "score/ScoreInfo.h"

namespace orchard {

class Settlement6x2 : public engine::Behaviour {
 public:
  // The hand-off record, written by Score6x2 at game over. Empty until the first game over.
  inline static ScoreInfo score;

  engine::Button* bt = nullptr;   // home, on the child "Button"
  engine::Button* bt1 = nullptr;  // play again, on the child "Button1"

  Settlement6x2();

  void OngglClick();
  // Replays the scene the record names; with no record (no game played) loads the menu.
  void OnzlyClick();
  void Settment();

 protected:
  void OnStart() override;
};

}  // namespace orchard
