#pragma once
// One mode scene's results panel: the score and wins of the game just played
// (Settlement6x2::score) beside that scene's best record from the settings store.
//
// Best records live under "<scene>score" and "<scene>guaCount" and are ranked by wins first,
// then score; a tie rewrites. The best is read before the new result is ranked, so the panel
// shows the best as it stood before this game, except for a scene's first result, which is
// its own best. Every write is flushed; a store that cannot be written keeps the game going.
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
  void Save();
  void SaveStore();

  static std::string BestScoreKey(const std::string& sceneName) { return sceneName + "score"; }
  static std::string BestWinsKey(const std::string& sceneName) { return sceneName + "guaCount"; }

 protected:
  void OnSwitchedOn() override;

 private:
  static const ScoreInfo& Record();
};

}  // namespace orchard
