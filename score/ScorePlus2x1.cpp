/*
 * Drives one pooled pop-up: switching on places it and picks its top height, each frame lifts it,
 * and passing that height switches it off for reuse.
 */
#include "score/ScorePlus2x1.h"

#include <string>

#include "engine/SceneObject.h"
#include "shell/Tool.h"

namespace orchard {

void ScorePlus2x1::OnCreate() {
  rtf = Owner().Get<engine::RectTransform>();
  engine::SceneObject* label = Owner().Child("ScorePlus");
  text = label ? label->Get<engine::Text>() : nullptr;
}

void ScorePlus2x1::OnSwitchedOn() {
  engine::Transform& t = Owner().transform;
  const float x = Tool::RandomIxF(-60.0f, 60.0f);
  const float y = Tool::RandomIxF(-10.0f, 10.0f);
  // A reused pop-up still stands where its last rise ended, so its position is set anew.
  t.localPosition = {x, y, 0};
  posY = Tool::RandomIxF(40.0f, 50.0f);
  t.localScale = {1, 1, 1};
}

void ScorePlus2x1::ScoreAdd(int score) {
  if (text) text->text = "+ " + std::to_string(score);
}

void ScorePlus2x1::Tick(float) { MoveUpdate(); }

void ScorePlus2x1::MoveUpdate() {
  engine::Vector3& position = Owner().transform.localPosition;
  // Rising from y 0 to a posY of 45 takes about 0.64 seconds at speed 70; the next step then hides
  // it.
  if (position.y > posY) {
    Owner().SwitchOff();
    return;
  }
  position.y += speed * FrameTime();
}

}  // namespace orchard
