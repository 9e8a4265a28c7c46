#pragma once
// The win panel's flourish: plays the win sound on the sound source of its own object each time
// the panel is switched on. It plays beside the sound player's clips, not as one of them, so
// a record of those clips stays as it was.

#include "engine/Behaviour.h"

namespace orchard::content {

class WinFanfare : public engine::Behaviour {
 protected:
  void OnSwitchedOn() override;
};

}  // namespace orchard::content
