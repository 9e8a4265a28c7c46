#pragma once
// The steering stick of the drop board. While a finger is held, each frame tick looks at
// the direction (`Dir`) and length (`Distance2`) of the input and raises at most one
// first event per press:
//   right  -70 < Dir < 90              Distance2 > 0.04
//   left   Dir >= 90 or Dir <= -110    Distance2 > 0.04   (straight up steers left)
//   drop   -110 < Dir < -70            Distance2 > 0.5
// A right or left press is used up even with nobody subscribed (and then never repeats);
// a press in the drop sector stays open until it is long enough and someone listens, and
// may still swing into right or left. A right or left event repeats 0.4 s after the first,
// then every 0.08 s, while the finger stays in that sector and longer than 0.2; the
// release ends the repeat and opens the next press.

#include "controls/SwipeStick.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace orchard {

class FloatingJoystick1x1 : public SwipeStick {
 public:
  using MoveDel = void();
  engine::Event<> MoveRightEvent;
  engine::Event<> MoveLeftEvent;
  engine::Event<> MoveDropEvent;

  float Distance2() const { return Values().SquaredLength(); }

 protected:
  void EndPress(const engine::PointerEvent& e) override;
  void Tick(float) override { Move(); }
  void Released() override { onceMove = true; }

 private:
  enum class Sector { Right, Left, Drop };

  void Move();
  void Steer(Sector sector);
  bool InSector(Sector sector);
  engine::Event<>& EventOf(Sector sector);
  engine::Routine MoveRightDelay() { return RepeatSteering(Sector::Right); }
  engine::Routine MoveLeftDelay() { return RepeatSteering(Sector::Left); }
  engine::Routine RepeatSteering(Sector sector);

  bool onceMove = true;  // the current press may still raise its first event
};

}  // namespace orchard
