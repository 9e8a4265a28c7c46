#pragma once
// A plain swipe stick that tells its subscribers of every release through `PUDE`.
// Subscribers run inside the release: the input is already (0, 0), `stopHor` and
// `stopVer` hold the values it had, and `updown` is still 1.

#include <functional>

#include "controls/SwipeStick.h"
#include "engine/Event.h"

namespace orchard {

class FloatingJoystick : public SwipeStick {
 public:
  using PointerUpDelegate = void();

  engine::Event<>::Id AddPUDE(std::function<PointerUpDelegate> subscriber) { return PUDE.Add(std::move(subscriber)); }
  void RemovePUDE(engine::Event<>::Id id) { PUDE.Remove(id); }

 protected:
  void Released() override { PUDE.Raise(); }

 private:
  engine::Event<> PUDE;
};

}  // namespace orchard
