// The statistics kept of each board's games and of the daily boards.
#include <gtest/gtest.h>

#include "score/BestRecord.h"
#include "score/GameStatistics.h"

namespace {

using orchard::GameStatistics;
using orchard::ScoreInfo;

struct DailyReset {
  ~DailyReset() { GameStatistics::daily.reset(); }
};

TEST(GameStatistics, ABoardKeepsItsCountsAndTheLastFiftyScores) {
  engine::SettingsStore store;
  for (std::int32_t game = 1; game <= 55; ++game) ASSERT_TRUE(GameStatistics::Count(store, {"Scene6x1", game, 2, 0}));
  const GameStatistics::Board board = GameStatistics::Of(store.Values(), "Scene6x1");
  EXPECT_EQ(board.played, 55);
  EXPECT_EQ(board.won, 110);
  ASSERT_EQ(board.recent.size(), 50u);
  EXPECT_EQ(board.recent.front(), 6);
  EXPECT_EQ(board.recent.back(), 55);
  EXPECT_EQ(board.MeanOfLast(GameStatistics::kMeanOf), (36 + 55) / 2);
  EXPECT_EQ(GameStatistics::Of(store.Values(), "Scene6x2").MeanOfLast(20), 0);  // no game yet
}

TEST(GameStatistics, ADailysFirstAttemptIsItsResultAndTheNextArePractice) {
  DailyReset reset;
  engine::SettingsStore store;
  GameStatistics::daily = orchard::DailyGame{5, "Scene2x1"};
  EXPECT_TRUE(GameStatistics::Count(store, {"Scene2x1", 300, 0, 0}));
  EXPECT_FALSE(GameStatistics::Count(store, {"Scene2x1", 900, 1, 0}));
  EXPECT_EQ(GameStatistics::DailyResult(store.Values(), 5, "Scene2x1"), 300);
  EXPECT_EQ(GameStatistics::Of(store.Values(), "Scene2x1").played, 1);  // practice stores nothing
  // Another board that day is not the daily being played.
  EXPECT_TRUE(GameStatistics::Count(store, {"Scene6x1", 40, 0, 0}));
  EXPECT_EQ(GameStatistics::DailyResult(store.Values(), 5, "Scene6x1"), std::nullopt);
}

TEST(GameStatistics, TheStreakCountsDaysInARowWithAResult) {
  struct Case {
    std::vector<std::int32_t> days;  // with a result on some board
    std::int32_t today, now, longest;
  } cases[] = {
      {{}, 9, 0, 0},
      {{3, 4, 5}, 5, 3, 3},
      {{3, 4, 5}, 6, 3, 3},        // today not played yet: the streak goes on
      {{3, 4, 5}, 7, 0, 3},        // a day missed ends it
      {{1, 2, 3, 5, 6}, 6, 2, 3},  // across a gap
      {{10, 11}, 8, 0, 2},         // results of days after today (the clock moved back) are no streak now
  };
  for (const Case& c : cases) {
    engine::SettingsValues values{{"Scene2x1score", 5}, {"dailyish", 1}};
    for (const std::int32_t day : c.days) values[GameStatistics::DailyKey(day, day % 2 ? "Scene6x1" : "Scene2x1")] = 0;
    const GameStatistics::Streak streak = GameStatistics::DailyStreak(values, c.today);
    EXPECT_EQ(streak.now, c.now) << c.today;
    EXPECT_EQ(streak.longest, c.longest) << c.today;
  }
}

TEST(GameStatistics, TwoResultsOfOneDailySavedAtOnceKeepTheFirstStored) {
  engine::SettingsValues stored{{"daily.3.Scene6x1", 100}, {"Scene6x1played", 4}};
  engine::SettingsValues merged{{"daily.3.Scene6x1", 700}, {"daily.4.Scene6x1", 80}, {"Scene6x1played", 5}};
  orchard::KeepBetterRecords(stored, merged);
  EXPECT_EQ(merged,
            (engine::SettingsValues{{"daily.3.Scene6x1", 100}, {"daily.4.Scene6x1", 80}, {"Scene6x1played", 5}}));
}

}  // namespace
