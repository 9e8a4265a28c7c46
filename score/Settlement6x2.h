#pragma once
// The results screen of every mode scene: home and play-again buttons, and, half a second
// after the scene starts, the results panel (a SettlementCtrl6x2) of the scene just played:
// the child of its child "Score" named like that scene.
//
// The game's result is ranked against its scene's best record and stored as the screen is
// created, before the scene's first frame: nothing that ends the scene or the process (its
// buttons, Escape, a closed window, a kill) comes before that, and the game's journal is
// removed only after it. Best records live under "<scene>score" and "<scene>guaCount"
// (SettlementCtrl6x2) and are ranked by wins first, then score; a tie rewrites. The
// game is counted in the statistics (score/GameStatistics.h) with it. Every write is
// flushed; a store that cannot be written keeps the game going.

#include <optional>

#include "engine/Ui.h"
#include "score/BestRecord.h"
#include "score/ScoreInfo.h"

namespace orchard {

class Settlement6x2 : public engine::Behaviour {
 public:
  // The hand-off record, written by Score6x2 at game over. Empty until the first game over.
  inline static ScoreInfo score;

  engine::Button* bt = nullptr;   // home, on the child "Button"
  engine::Button* bt1 = nullptr;  // play again, on the child "Button1"
  // The played scene's best record as it stood before this game, which the panel shows;
  // none when the game is its scene's first result.
  std::optional<BestRecord> bestBefore;
  // The game was a daily played again: practice, which stored nothing (score/GameStatistics.h).
  bool practice = false;

  Settlement6x2();

  void OngglClick();
  // Replays the scene the record names; with no record (no game played) loads the menu.
  void OnzlyClick();
  void Settment();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Save();
};

// The best record that the results screen of `scene` found before the game it shows; none
// for a scene's first result, or in a scene without that screen.
std::optional<BestRecord> BestBeforeThisGame(engine::Scene& scene);

}  // namespace orchard
