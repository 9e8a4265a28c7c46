#pragma once
// A score pop-up: a label reading "+ <points>" that rises from a random spot near the score
// and switches itself off, back into its keeper's pool, once it is high enough.
//
// Each switch-on draws a new spot and height; the keeper sets the text right after.

#include "engine/Ui.h"

namespace orchard {

class ScorePlus2x1 : public engine::Behaviour {
 public:
  engine::RectTransform* rtf = nullptr;
  engine::Text* text = nullptr;  // on the child "ScorePlus"
  float posY = 0;                // local height above which the pop-up hides
  float speed = 70;              // local units per second

  void ScoreAdd(int score);
  // One step of the rise; runs every frame.
  void MoveUpdate();

 protected:
  void OnCreate() override;
  void OnSwitchedOn() override;
  void Tick(float dt) override;
};

}  // namespace orchard
