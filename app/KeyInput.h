#pragma once
// Keys as finger gestures on the scene's stick, shared by the window and the headless runner.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Runtime.h"

namespace orchard::app {

enum class Key { Left, Right, Up, Down, Escape, Mute, FullScreen };

std::optional<Key> KeyFromName(std::string_view name);  // "Left", "Right", "Up", "Down", "Escape", "M", "F11"
std::string KeyNames();

// Turns key presses and releases into pointer events and scene loads.
class KeyGestures {
 public:
  // Returns true when the key asks the front end to quit (Escape in the menu).
  bool Press(Key key, engine::Runtime& runtime);
  void Release(Key key, engine::Runtime& runtime);
  // Called once before each frame: moves held gestures on.
  void BeforeFrame(engine::Runtime& runtime);
  bool muted = false;
};

}  // namespace orchard::app
