#pragma once
// Keys as finger gestures on the scene's stick, shared by the window and the headless
// runner. A key never acts on the game directly: it sends the pointer events a finger
// would send at the centre of the stick's rectangle, so it obeys the stick's rules.
//
// - A stick that decides at release (the turn boards): an arrow is a swipe of
//   kSwipeDistance pixels in its direction: down before one frame, drag and up before
//   the next. The release of the key does nothing.
// - The steering stick of the drop board: Left and Right hold a finger pushed all the
//   way out in that direction from press to release (the stick raises the repeats), Down
//   holds it pushed down (a long downward drag). Up has no move there: a finger pushed
//   up would steer left, which no player means by Up. A release comes at the earliest
//   one frame after its press, so a quick tap still makes exactly one step.
// - One gesture at a time: an arrow pressed during another gesture ends that one first.
// - Escape loads the menu, or, in the menu, asks the front end to quit; M flips the
//   runtime's mute state (the on-screen sound button's too); F11 is the window's own
//   business, and Pause (P and Space) the game host's (app/GameHost.h): it never reaches here.
// - The pointer events a key sends say so (fromKeys), so no stick ring is drawn for them.
//
// The stick is the active object named "Stick", else the topmost pointer handler
// (not a button) under the screen centre. A scene without one ignores the arrows.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Runtime.h"

namespace orchard::app {

// The browser names them by number (web/orchard.js): new keys go at the end.
enum class Key { Left, Right, Up, Down, Escape, Mute, FullScreen, Pause };

// The keys an input script names: "Left", "Right", "Up", "Down", "Escape", "M", "F11". A
// script holds the game with its own command (`pause`), never with the pause key.
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyNames();

class KeyGestures {
 public:
  static constexpr float kSwipeDistance = 200;  // screen pixels
  static constexpr int kPointer = 2000;         // a pointer of its own, apart from fingers and the mouse

  explicit KeyGestures(int pointer = kPointer) : pointer_(pointer) {}

  // Returns true when the key asks the front end to quit (Escape in the menu).
  bool Press(Key key, engine::Runtime& runtime);
  void Release(Key key, engine::Runtime& runtime);
  // Called once before each frame: moves the gesture on.
  void BeforeFrame(engine::Runtime& runtime);
  // Whether a gesture is still under way.
  bool Busy() const { return gesture_.has_value(); }
  // While quiet (a game played back from its journal, which holds the gestures' pointer
  // events already), the gestures go on as ever but send nothing: once loud again, one
  // that the end of the journal cut goes on as it would have.
  void SetQuiet(bool quiet) { quiet_ = quiet; }

 private:
  struct Gesture {
    Key key;
    bool held;  // on the steering stick; else a swipe
    engine::Vector2 end;
    int framesRun = 0;  // frames run since the press
    bool released = false;
  };

  void Begin(Key arrow, engine::Runtime& runtime);
  void End(engine::Runtime& runtime);
  void Send(engine::Runtime& runtime, engine::Runtime::PointerPhase phase, engine::Vector2 at) const;

  int pointer_;
  bool quiet_ = false;
  std::optional<Gesture> gesture_;
};

}  // namespace orchard::app
