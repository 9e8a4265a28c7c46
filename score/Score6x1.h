#pragma once
// A second score keeper: scores and shows pop-ups like Score6x2, has neither win panel nor
// sound, and ends a game with a five-second countdown before its hand-off into
// Settlement2x1::si, which loads the results scene 3 seconds later.
//
// The countdown's timer is never reset, so it runs once per scene: a later GameOver finds it
// past 5 seconds and hands off in its first frame. callBackStart is called as each countdown
// starts, callBackEnd by StopOver.

#include <functional>

#include "score/ScoreKeeper.h"

namespace orchard {

class Score6x1 : public ScoreKeeper {
 public:
  engine::SceneObject* gameOver = nullptr;  // the GameOver2x1 panel's object
  std::function<void()> callBackStart;
  std::function<void()> callBackEnd;
  float timer = 0;  // seconds counted down, over every countdown of the scene

  void GameOver();
  void StartOver();
  // Whether the countdown goes on: always.
  bool GameOverStart() const;
  // Stops every routine of the keeper (timer keeps its value), then calls callBackEnd.
  void StopOver();

  engine::Routine Over();
  engine::Routine GameOverEnd();

 protected:
  void OnStart() override;
};

}  // namespace orchard
