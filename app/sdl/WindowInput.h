#pragma once
// The window's input: SDL mouse, touch and key events turned into the game host's
// pointer events (screen pixels of the game area, the whole drawable, y upward, numbered by
// PointerInput) and keys.
//
// SDL's copies of touches as mouse events are ignored, so a touch arrives once. Held
// keys repeat through the game's own rules, so the system's key repeats are ignored.
// A window minimised, hidden or losing the focus is reported to the host, which pauses.

#include <SDL.h>

#include <optional>

#include "app/GameHost.h"
#include "app/KeyInput.h"
#include "app/PointerInput.h"
#include "app/ScreenArea.h"

namespace orchard::app {

// How window coordinates relate to drawable pixels (they differ on high-density screens).
struct WindowGeometry {
  int windowWidth = 0, windowHeight = 0;      // in window coordinates: mouse events
  int drawableWidth = 0, drawableHeight = 0;  // in pixels: what is drawn
  ScreenArea Area() const { return ScreenArea::Whole(drawableWidth, drawableHeight); }
};

std::optional<Key> KeyFromSdl(SDL_Keycode key);

class WindowInput {
 public:
  enum class Request { None, Quit, ToggleFullScreen };

  Request Handle(const SDL_Event& event, const WindowGeometry& geometry, GameHost& host);

 private:
  void Finger(const SDL_TouchFingerEvent& finger, Uint32 type, const WindowGeometry& geometry, GameHost& host);

  PointerInput pointers_;
};

}  // namespace orchard::app
