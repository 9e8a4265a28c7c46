#pragma once
// The pages the game host shows by itself, over a board or the menu (app/HostScreens.h):
// built like scenes, but run in the host's own runtime, never the game's. Their buttons
// are named "Resume", "HowToPlay", "Home" and "Back"; the host gives them their clicks.

#include <cstdint>

#include "engine/Scene.h"
#include "engine/SettingsStore.h"

namespace orchard::content {

inline constexpr const char* kPausedPage = "Paused";
inline constexpr const char* kHowToPlayPage = "HowToPlay";
inline constexpr const char* kStatisticsPage = "Statistics";
// The host's own buttons in the game's scenes (AddHostButton): a board's pause button and
// the menu's way to the How to play page.
inline constexpr const char* kPauseButton = "Pause";
inline constexpr const char* kHowToPlayButton = "HowToPlay";
inline constexpr const char* kStatisticsButton = "Statistics";

// `keys`: the page also tells the desktop's keys; else it speaks of touches alone.
// The pause overlay: a calm shade over the board, and a panel with Resume, How to play, Home.
void BuildPausedPage(engine::Scene& scene, bool keys);
// Each board's goal, what ends a game there and its controls in pictures, and Back.
void BuildHowToPlayPage(engine::Scene& scene, bool keys);
// The player's statistics (score/GameStatistics.h) as the settings hold them, today being
// Daily #`today`, and Back (content/StatisticsPage.cpp).
void BuildStatisticsPage(engine::Scene& scene, const engine::SettingsValues& values, std::int32_t today);

}  // namespace orchard::content
