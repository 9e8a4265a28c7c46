#pragma once
// The game-over panel of the countdown keeper Score6x1: grows from its authored scale to
// twice its width and height each time it is shown.

#include "score/GrowingPanel.h"

namespace orchard {

class GameOver2x1 : public GrowingPanel {
 public:
  GameOver2x1() : GrowingPanel({2, 2, 1}, 0.1f) {}

 protected:
  // The authored scale, captured when the panel is first shown, is where every showing starts.
  void OnCreate() override;
};

}  // namespace orchard
