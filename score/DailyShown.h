#pragma once
// "Daily #N" on the label it is on while its scene's game is a daily (score/GameStatistics.h):
// a board's own game in its top bar, the game just played on the results, there with
// ", practice" for a daily played again. Switched off for any other game, which shows as
// it did.

#include "engine/Behaviour.h"

namespace orchard {

class DailyShown : public engine::Behaviour {
 protected:
  void OnCreate() override;
};

}  // namespace orchard
