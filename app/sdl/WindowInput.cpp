/*
 * Turns SDL events into calls on the game host: mouse and fingers go through the pointer tracker,
 * keys straight to the host, and window changes become interruptions. Mouse and finger positions
 * are both brought to drawable pixels first, then mapped by the game area to screen coordinates.
 * Quitting and switching to full screen are left to the caller, as the returned request.
 */
#include "app/sdl/WindowInput.h"

namespace orchard::app {

namespace {

engine::Vector2 MouseToScreen(int x, int y, const WindowGeometry& g) {
  // A window 400 wide over a drawable 800 wide gives a scale of 2, so x 100 becomes pixel 200. A
  // window size of zero would divide by zero, so the scale is then 1.
  const float sx = g.windowWidth > 0 ? static_cast<float>(g.drawableWidth) / static_cast<float>(g.windowWidth) : 1;
  const float sy = g.windowHeight > 0 ? static_cast<float>(g.drawableHeight) / static_cast<float>(g.windowHeight) : 1;
  return g.Area().ToScreen({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
}

}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_ESCAPE:
    // Android's back button arrives as this key.
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_m:
      return Key::Mute;
    case SDLK_F11:
      return Key::FullScreen;
    case SDLK_p:
    case SDLK_SPACE:
      return Key::Pause;
    default:
      return std::nullopt;
  }
}

void WindowInput::Finger(const SDL_TouchFingerEvent& finger, Uint32 type, const WindowGeometry& g, GameHost& host) {
  // Finger positions are fractions of the window.
  const engine::Vector2 at = g.Area().ToScreen(
      {finger.x * static_cast<float>(g.drawableWidth), finger.y * static_cast<float>(g.drawableHeight)});
  // Whatever is neither down nor motion ends the finger's press, so type must be one of the three
  // finger events.
  if (type == SDL_FINGERDOWN)
    pointers_.FingerDown(host, finger.fingerId, at);
  else if (type == SDL_FINGERMOTION)
    pointers_.FingerMove(host, finger.fingerId, at);
  else
    pointers_.FingerUp(host, finger.fingerId, at);
}

WindowInput::Request WindowInput::Handle(const SDL_Event& event, const WindowGeometry& geometry, GameHost& host) {
  switch (event.type) {
    case SDL_QUIT:
      return Request::Quit;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointers_.MouseDown(host, MouseToScreen(event.button.x, event.button.y, geometry));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointers_.MouseMove(host, MouseToScreen(event.motion.x, event.motion.y, geometry));
      break;
    case SDL_MOUSEBUTTONUP:
      // The same test as for the press, so letting go of the right button does not end a press of
      // the left one.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointers_.MouseUp(host, MouseToScreen(event.button.x, event.button.y, geometry));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(event.tfinger, event.type, geometry, host);
      break;
    case SDL_KEYDOWN: {
      const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym);
      // Repeats are dropped before the full screen test, so holding F11 down switches once rather
      // than back and forth.
      if (!key || event.key.repeat) break;
      if (*key == Key::FullScreen) return Request::ToggleFullScreen;
      if (host.PressKey(*key)) return Request::Quit;
      break;
    }
    case SDL_KEYUP:
      if (const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym)) host.ReleaseKey(*key);
      break;
    case SDL_WINDOWEVENT:
      // A board left on its own pauses, as a phone's game does.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
        host.Interrupt(GameHost::Interruption::Hidden);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) host.Interrupt(GameHost::Interruption::FocusLost);
      break;
    default:
      break;
  }
  return Request::None;
}

}  // namespace orchard::app
