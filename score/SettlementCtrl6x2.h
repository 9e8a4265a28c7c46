#pragma once
// One mode scene's results panel: the score and wins of the game just played
// (Settlement6x2::score) beside that scene's best record as it stood before this game,
// which the results screen took as it stored the new result (Settlement6x2); a scene's
// first result is shown as its own best.
//
// Children: "Score" (label; children "0", shown without wins, and "1", shown with wins, whose
// child "1" reads the count) and "Best" (label; child "1" reads the best's win count).

#include <string>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace orchard {

struct ScoreInfo;

class SettlementCtrl6x2 : public engine::Behaviour {
 public:
  engine::SceneObject* tfscore = nullptr;
  engine::SceneObject* tfbest = nullptr;
  engine::SceneObject* tf0 = nullptr;
  engine::SceneObject* tf1 = nullptr;

  void Read();

  static std::string BestScoreKey(const std::string& sceneName) { return sceneName + "score"; }
  static std::string BestWinsKey(const std::string& sceneName) { return sceneName + "guaCount"; }

 protected:
  void OnSwitchedOn() override;

 private:
  static const ScoreInfo& Record();
};

}  // namespace orchard
