#pragma once
// Every scene name the game loads or tests.

#include <string_view>

namespace orchard::scenes {

inline constexpr const char* kMenu = "Scene0x0";
inline constexpr const char* kDrop = "Scene2x1";
inline constexpr const char* kTurn1 = "Scene6x1";
inline constexpr const char* kTurn2 = "Scene6x2";
inline constexpr const char* kDropSkin1 = "Scene1x1";
inline constexpr const char* kDropLarge = "Scene3x1";
inline constexpr const char* kNoBoard = "Scene5x1";
inline constexpr const char* kResults = "Scene10000x2x1";

// The scenes where a game is played.
inline constexpr const char* kModeScenes[] = {kDrop, kTurn1, kTurn2, kDropSkin1, kDropLarge};
inline bool IsModeScene(std::string_view name) {
  for (std::string_view mode : kModeScenes)
    if (name == mode) return true;
  return false;
}

}  // namespace orchard::scenes
