#pragma once
// A second win panel: grows from its authored scale to full size, then shows a continue
// button (the object tagged "Winner") and shrinks away 1.2 seconds later unless the button
// closes it first.
//
// The panel is active when the scene starts and hides itself before the first frame; a
// scene that carries it opens it with Win.

#include "engine/Math.h"
#include "engine/Ui.h"

namespace orchard {

class Winner2x1 : public engine::Behaviour {
 public:
  engine::SceneObject* goBt = nullptr;  // the continue button object
  engine::Button* btwinner = nullptr;
  engine::Vector3 scaleMax{1, 1, 1};
  engine::Vector3 scaleStart;  // the authored scale, captured before the first frame
  float speed = 10;

  void Win();
  void onClick();

  engine::Routine Scale();
  engine::Routine ScaleDisappear();

 protected:
  void OnStart() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

 private:
  void ShowButton(bool on);

  engine::RoutineHandle disappear_;
};

}  // namespace orchard
