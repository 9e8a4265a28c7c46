#pragma once
// "New best!" on the results panel of a game that beat its board's best record: its
// object (the panel's child "NewBest") is shown when the panel switches on and the game
// just played ranks above the best stored before it (wins first, then score), or is the
// board's first result with anything scored. Add it to the panel before the panel's
// SettlementCtrl6x2, which stores the new best as it switches on.

#include "engine/Behaviour.h"

namespace orchard {

class NewBestRibbon : public engine::Behaviour {
 protected:
  void OnSwitchedOn() override;
};

}  // namespace orchard
