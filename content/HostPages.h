#pragma once
// The pages the game host shows by itself, over a board or the menu (app/HostScreens.h):
// built like scenes, but run in the host's own runtime, never the game's. Their buttons
// are named "Resume", "HowToPlay", "Home" and "Back"; the host gives them their clicks.

#include "engine/Scene.h"

namespace orchard::content {

inline constexpr const char* kPausedPage = "Paused";
inline constexpr const char* kHowToPlayPage = "HowToPlay";
// The host's own buttons in the game's scenes (AddHostButton): a board's pause button and
// the menu's way to the How to play page.
inline constexpr const char* kPauseButton = "Pause";
inline constexpr const char* kHowToPlayButton = "HowToPlay";

// `keys`: the page also tells the desktop's keys; else it speaks of touches alone.
// The pause overlay: a calm shade over the board, and a panel with Resume, How to play, Home.
void BuildPausedPage(engine::Scene& scene, bool keys);
// Each board's goal, what ends a game there and its controls in pictures, and Back.
void BuildHowToPlayPage(engine::Scene& scene, bool keys);

}  // namespace orchard::content
