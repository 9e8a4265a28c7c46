#pragma once
// A board's best score shown during play, beside the score: the stored best of the scene
// being played, drawn by the DigitNumber on its own object.

#include "engine/Behaviour.h"

namespace orchard {

class BestScoreShown : public engine::Behaviour {
 protected:
  void OnStart() override;
};

}  // namespace orchard
