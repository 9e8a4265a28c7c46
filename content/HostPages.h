#pragma once
// The pages the game host shows by itself, over a board or the menu (app/HostScreens.h):
// built like scenes, but run in the host's own runtime, never the game's. Their buttons
// are named "Resume", "HowToPlay", "Home" and "Back"; the host gives them their clicks.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "shell/SceneNames.h"

namespace orchard::content {

inline constexpr const char* kPausedPage = "Paused";
inline constexpr const char* kHowToPlayPage = "HowToPlay";
inline constexpr const char* kStatisticsPage = "Statistics";
inline constexpr const char* kDailyPage = "Daily";
// The host's own buttons in the game's scenes (AddHostButton): a board's pause button and
// the menu's ways to the How to play, Statistics and Daily pages.
inline constexpr const char* kPauseButton = "Pause";
inline constexpr const char* kHowToPlayButton = "HowToPlay";
inline constexpr const char* kStatisticsButton = "Statistics";
inline constexpr const char* kDailyButton = "Daily";
// The boards that have a daily, with the names the results title them by.
inline constexpr std::pair<const char*, const char*> kDailyBoards[] = {
    {scenes::kDrop, "Drop & merge"}, {scenes::kTurn1, "Turn board"}, {scenes::kTurn2, "Turn board II"}};
// The Daily page's button of a board's daily: "Play" and the board's scene.
inline std::string DailyPlayButton(const std::string& board) { return "Play" + board; }

// A game a board keeps for the menu (app/KeptGames.h), as the Daily page tells it.
struct KeptOnBoard {
  bool todaysDaily = false;  // today's daily, left unfinished: the page continues it
  std::int32_t score = 0;
};
// Today's daily on the Daily page.
struct DailyDay {
  std::int32_t number = 0;                  // Daily #N
  std::string date;                         // "YYYY-MM-DD"
  std::map<std::string, KeptOnBoard> kept;  // by board
};

// `keys`: the page also tells the desktop's keys; else it speaks of touches alone.
// The pause overlay: a calm shade over the board, and a panel with Resume, How to play, Home.
void BuildPausedPage(engine::Scene& scene, bool keys);
// Each board's goal, what ends a game there and its controls in pictures, and Back.
void BuildHowToPlayPage(engine::Scene& scene, bool keys);
// The player's statistics (score/GameStatistics.h) as the settings hold them, today being
// Daily #`today`, and Back (content/StatisticsPage.cpp).
void BuildStatisticsPage(engine::Scene& scene, const engine::SettingsValues& values, std::int32_t today);
// Today's number and date, the streak, and a button for each board's daily that tells
// whether it was played today and with what score (content/DailyPage.cpp), and Back. A
// board that keeps another game for the menu offers no daily until that game is done with.
void BuildDailyPage(engine::Scene& scene, const engine::SettingsValues& values, const DailyDay& day);

}  // namespace orchard::content
