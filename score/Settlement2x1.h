#pragma once
// The results screen of the countdown keeper Score6x1: the score of the game just played
// (Settlement2x1::si) and the best of its scene, kept in memory until the app closes.
//
// Unlike the persistent records, the best here is ranked by score alone: a strictly higher
// score replaces the whole record, wins included. The best shown is the best as it stood
// before this game. Win counts are shown only for "Scene2x1", "Scene3x1" and "Scene5x1",
// under the nodes "2x1", "3x1" and "4x1" of both the score and the best.

#include <map>
#include <string>

#include "engine/Ui.h"
#include "score/ScoreInfo.h"

namespace orchard {

class Settlement2x1 : public engine::Behaviour {
 public:
  inline static ScoreInfo si;                           // written by Score6x1 at game over
  inline static std::map<std::string, ScoreInfo> best;  // by scene name

  engine::Button* btggl = nullptr;  // home, on the child "Button"
  engine::Button* btzly = nullptr;  // play again, on the child "Button1"
  engine::SceneObject* tfScoreP = nullptr;
  engine::SceneObject* tfScore = nullptr;
  engine::SceneObject* tfBest = nullptr;
  engine::Text* textScore = nullptr;
  engine::Text* textBest = nullptr;
  engine::SceneObject* tf1x0 = nullptr;  // the win-count node last shown

  void ongglClick();
  // Replays the scene the record names; with no record (no game played) loads the menu.
  void onzlyClick();
  void CheckStore(engine::SceneObject* tf);
  void CheckBest(engine::SceneObject* tf);

  // The win-count node of a scene name, or "" for a scene without one.
  static std::string NodeName(const std::string& sceneName);

 protected:
  void OnStart() override;
};

}  // namespace orchard
