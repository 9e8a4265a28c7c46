/*
 * Keeps game counts, recent scores and daily results as integers in the settings store, and reads
 * them back as board figures, one day's result and day streaks. Count does the writing; the other
 * functions work on a values map and leave it unchanged. Both sides build their keys from the same
 * helpers.
 */
#include "score/GameStatistics.h"

#include <charconv>
#include <numeric>
#include <set>

namespace orchard {

namespace {

std::string PlayedKey(const std::string& scene) { return scene + "played"; }
std::string WonKey(const std::string& scene) { return scene + "won"; }
std::string RecentList(const std::string& scene) { return scene + "recent"; }

std::int32_t ValueOf(const engine::SettingsValues& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? 0 : it->second;
}

// The day numbers with a result on any board.
std::set<std::int32_t> DaysPlayed(const engine::SettingsValues& values) {
  std::set<std::int32_t> days;
  // The map is sorted, so the daily keys lie together from lower_bound on and the loop can stop at
  // the first other key.
  for (auto it = values.lower_bound("daily."); it != values.end() && GameStatistics::IsDailyKey(it->first); ++it) {
    const std::string& key = it->first;
    std::int32_t day = 0;
    const char* begin = key.data() + 6;
    const auto [end, ec] = std::from_chars(begin, key.data() + key.size(), day);
    // A key counts only when its number is followed by a dot; the set folds several boards'
    // results of one day into one.
    if (ec == std::errc() && end != begin && *end == '.') days.insert(day);
  }
  return days;
}

}  // namespace

std::int32_t GameStatistics::Board::MeanOfLast(std::size_t games) const {
  const std::size_t n = std::min(games, recent.size());
  if (n == 0) return 0;
  const std::int64_t sum =
      std::accumulate(recent.end() - static_cast<std::ptrdiff_t>(n), recent.end(), std::int64_t{0});
  return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(n));
}

GameStatistics::Board GameStatistics::Of(const engine::SettingsValues& values, const std::string& sceneName) {
  Board board{ValueOf(values, PlayedKey(sceneName)), ValueOf(values, WonKey(sceneName)), {}};
  const std::string list = RecentList(sceneName);
  const std::int32_t count = std::max(ValueOf(values, list + ".count"), 0);
  // Slots are reused in turn: with a count of 53, i runs from 3 to 52 and reads slots 3 to 49,
  // then 0 to 2, which is oldest first.
  for (std::int32_t i = std::max(count - kRecentGames, 0); i < count; ++i)
    board.recent.push_back(ValueOf(values, list + "." + std::to_string(i % kRecentGames)));
  return board;
}

std::optional<std::int32_t> GameStatistics::DailyResult(const engine::SettingsValues& values, std::int32_t number,
                                                        const std::string& sceneName) {
  const auto it = values.find(DailyKey(number, sceneName));
  return it == values.end() ? std::nullopt : std::optional(it->second);
}

GameStatistics::Streak GameStatistics::DailyStreak(const engine::SettingsValues& values, std::int32_t today) {
  const std::set<std::int32_t> days = DaysPlayed(values);
  Streak streak;
  std::int32_t run = 0, last = 0;
  for (const std::int32_t day : days) {
    // Days 3, 4 and 6 give runs of 1, 2 and 1, so longest is 2.
    run = run > 0 && day == last + 1 ? run + 1 : 1;
    last = day;
    streak.longest = std::max(streak.longest, run);
  }
  // A stored day later than today becomes last and leaves now at 0.
  if (!days.empty() && (last == today || last == today - 1) && last <= today) streak.now = run;
  return streak;
}

bool GameStatistics::Count(engine::SettingsStore& store, const ScoreInfo& game) {
  if (daily && daily->sceneName == game.sceneName) {
    const std::string key = DailyKey(daily->number, game.sceneName);
    // Tested before any write, so a practice game leaves the counts and the recent list alone too.
    if (store.Has(key)) return false;
    store.Write(key, game.score);
  }
  store.Add(PlayedKey(game.sceneName), 1);
  store.Add(WonKey(game.sceneName), game.guaCount);
  store.Keep(RecentList(game.sceneName), game.score, kRecentGames);
  return true;
}

}  // namespace orchard
