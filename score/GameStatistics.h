#pragma once
// The player's statistics, kept in the settings store beside the best records, integers
// only, under keys of their own (the best records' keys do not change):
//
//   "<scene>played"          games of the board played to their results (counted, so two
//                            games at once both count: engine/SettingsStore.h)
//   "<scene>won"             rounds won in them (counted)
//   "<scene>recent.0"..".49" the last 50 scores, with "<scene>recent.count" (a kept list)
//   "daily.<N>.<scene>"      the result of Daily #N on the board: its first attempt's score
//
// A daily played again is practice: it changes nothing stored, not even the best record.
// A day's result, once stored, is never replaced: the clock moved back finds it there, and
// the merge rule (score/BestRecord.h) keeps the first of two results saved at once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"
#include "score/ScoreInfo.h"

namespace orchard {

// The daily the game in play is: set by the game host, which knows the game's seed, and
// read by the results screen.
struct DailyGame {
  std::int32_t number = 0;  // Daily #N
  std::string sceneName;
};

class GameStatistics {
 public:
  static constexpr std::int32_t kRecentGames = 50;
  static constexpr std::size_t kMeanOf = 20;

  inline static std::optional<DailyGame> daily;

  struct Board {
    std::int32_t played = 0, won = 0;
    std::vector<std::int32_t> recent;  // the last scores, oldest first
    // The mean of the last `games` scores, rounded down; 0 before any game.
    std::int32_t MeanOfLast(std::size_t games) const;
  };
  struct Streak {
    std::int32_t now = 0, longest = 0;  // days in a row with a daily result
  };

  static Board Of(const engine::SettingsValues& values, const std::string& sceneName);
  static std::optional<std::int32_t> DailyResult(const engine::SettingsValues& values, std::int32_t number,
                                                 const std::string& sceneName);
  // The streak goes on through today while yesterday has a result.
  static Streak DailyStreak(const engine::SettingsValues& values, std::int32_t today);

  // Counts a finished game in (a daily's first attempt its day's result); false for a
  // daily's practice game, which stores nothing.
  static bool Count(engine::SettingsStore& store, const ScoreInfo& game);

  static std::string DailyKey(std::int32_t number, const std::string& sceneName) {
    return "daily." + std::to_string(number) + "." + sceneName;
  }
  static bool IsDailyKey(const std::string& key) { return key.rfind("daily.", 0) == 0; }
};

}  // namespace orchard
