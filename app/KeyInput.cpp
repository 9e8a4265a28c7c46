// Placeholder until the window front end lands: names only, Escape goes home.
#include "app/KeyInput.h"

#include "shell/SceneNames.h"

namespace orchard::app {

std::optional<Key> KeyFromName(std::string_view name) {
  if (name == "Left") return Key::Left;
  if (name == "Right") return Key::Right;
  if (name == "Up") return Key::Up;
  if (name == "Down") return Key::Down;
  if (name == "Escape") return Key::Escape;
  if (name == "M") return Key::Mute;
  if (name == "F11") return Key::FullScreen;
  return std::nullopt;
}

std::string KeyNames() { return "Left, Right, Up, Down, Escape, M, F11"; }

bool KeyGestures::Press(Key key, engine::Runtime& runtime) {
  if (key == Key::Escape) {
    if (runtime.ActiveSceneName() == scenes::kMenu) return true;
    runtime.LoadScene(scenes::kMenu);
  }
  if (key == Key::Mute) muted = !muted;
  return false;
}

void KeyGestures::Release(Key, engine::Runtime&) {}

void KeyGestures::BeforeFrame(engine::Runtime&) {}

}  // namespace orchard::app
