/*
 * Turns a held stick into steering events: each tick tests the input against angular sectors,
 * raises the first event and hands a right or left over to a repeating routine. `onceMove` is
 * shared by all three directions, so whichever is taken first closes the press to the others until
 * `Released` reopens it.
 */
#include "controls/FloatingJoystick1x1.h"

namespace orchard {

namespace {
constexpr float kSteerSquaredLength = 0.04f;  // 0.2 of the ring's radius
// About 0.71 of the ring's radius, so a drop takes a much longer pull than steering.
constexpr float kDropSquaredLength = 0.5f;
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatInterval = 0.08;
}  // namespace

void FloatingJoystick1x1::EndPress(const engine::PointerEvent& e) {
  SwipeStick::EndPress(e);
  StopAllRoutines();  // the repeats are the only routines a steering stick runs
}

void FloatingJoystick1x1::Move() {
  if (updown != 1 || Distance2() <= kSteerSquaredLength) return;
  Steer(Sector::Right);
  Steer(Sector::Left);
  if (InSector(Sector::Drop) && Distance2() > kDropSquaredLength && MoveDropEvent.HasSubscribers() && onceMove) {
    onceMove = false;
    MoveDropEvent.Raise();
  }
}

void FloatingJoystick1x1::Steer(Sector sector) {
  if (!InSector(sector) || !onceMove) return;
  onceMove = false;
  engine::Event<>& event = EventOf(sector);
  if (!event.HasSubscribers()) return;
  event.Raise();
  StartRoutine(sector == Sector::Right ? MoveRightDelay() : MoveLeftDelay());
}

// The sectors never overlap; exactly -70 lies in none of them, while -110 counts as left.
bool FloatingJoystick1x1::InSector(Sector sector) {
  const float dir = Dir();
  switch (sector) {
    case Sector::Right:
      return dir > -70 && dir < 90;
    case Sector::Left:
      return dir >= 90 || dir <= -110;
    case Sector::Drop:
      return dir > -110 && dir < -70;
  }
  return false;
}

engine::Event<>& FloatingJoystick1x1::EventOf(Sector sector) {
  switch (sector) {
    case Sector::Right:
      return MoveRightEvent;
    case Sector::Left:
      return MoveLeftEvent;
    case Sector::Drop:
      return MoveDropEvent;
  }
  return MoveDropEvent;
}

engine::Routine FloatingJoystick1x1::RepeatSteering(Sector sector) {
  co_await engine::Seconds{kRepeatDelay};
  // Tested again after each wait. Leaving the sector ends the routine, and since `onceMove` is
  // still false, swinging back does not restart it.
  while (Distance2() > kSteerSquaredLength && InSector(sector)) {
    EventOf(sector).Raise();
    co_await engine::Seconds{kRepeatInterval};
  }
}

}  // namespace orchard
