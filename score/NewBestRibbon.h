#pragma once
// "New best!" on the results panel of a game that beat its board's best record: its
// object (the panel's child "NewBest") is shown when the panel switches on and the game
// just played ranks above the best stored before it (wins first, then score), or is the
// board's first result with anything scored; that best is the one the results screen
// found as it stored the game (Settlement6x2::bestBefore).

#include "engine/Behaviour.h"

namespace orchard {

class NewBestRibbon : public engine::Behaviour {
 protected:
  void OnSwitchedOn() override;
};

}  // namespace orchard
