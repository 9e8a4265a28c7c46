#pragma once
// The score keeper of every mode scene, on the score display. The boards add merge points,
// count wins, open the win panel and end the game through it.
//
// Game over plays the game-over sound once, shows the game-over panel, writes the result into
// Settlement6x2::score and loads the results scene 3 seconds later. It may be called on every
// frame: each call rewrites the record, and the first wait to end loads the results scene.

#include "score/GenerateDel.h"
#include "score/ScoreKeeper.h"

namespace orchard {

class AudioManager;
class GameOver6x2;
class Winer6x2;

class Score6x2 : public ScoreKeeper {
 public:
  Winer6x2* win = nullptr;
  engine::SceneObject* goWin = nullptr;
  GameOver6x2* gameOver = nullptr;
  AudioManager* am = nullptr;
  bool isSource = false;  // the game-over sound has been played

  void WinActive(int c, int r, GenerateDel gd);
  void GameOver();
  engine::Routine GameOverEnd();

 protected:
  void OnStart() override;
};

}  // namespace orchard
