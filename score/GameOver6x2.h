#pragma once
// The game-over panel of every mode scene: grows from nothing to full size each time it is
// shown, and stays until the results scene replaces the mode scene.

#include "engine/Ui.h"
#include "score/GrowingPanel.h"

namespace orchard {

class GameOver6x2 : public GrowingPanel {
 public:
  GameOver6x2() : GrowingPanel({1, 1, 1}, 0.001f) {}

  engine::RectTransform* rtf = nullptr;  // its own rectangle, the part that grows

 protected:
  void OnCreate() override;
};

}  // namespace orchard
