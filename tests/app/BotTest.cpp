// The turn boards' player on boards set by hand.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "app/Bot.h"
#include "turn/BoardRules.h"

namespace {

using orchard::FirstBoardRules;
using orchard::SecondBoardRules;
using orchard::app::BagWorthOf;
using orchard::app::PlanTurn;
using orchard::app::TurnValues;

// Rows as seen on screen, the top row first.
TurnValues FromRows(const int (&rows)[3][3]) {
  TurnValues values{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) values[static_cast<std::size_t>(c)][static_cast<std::size_t>(2 - r)] = rows[r][c];
  return values;
}

// Turning the right upper block brings the two 1s together: (1, 1) takes the other, whose
// refill at (0, 1) lies beside 2, 8 and 16, so it draws 1, 64 or 128, none of them left
// on the board: nine different values whatever it draws. The other turns merge nothing.
TEST(BotPlan, NeverTurnsIntoACertainGameOverHoweverLongItWentWithoutAMerge) {
  const TurnValues board = FromRows({{16, 1, 32},  //
                                     {1, 512, 1024},
                                     {8, 4, 256}});
  for (const int turnsWithoutMerge : {0, 10, 1000}) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random random(seed);
      const auto block = PlanTurn<FirstBoardRules>(board, turnsWithoutMerge, random);
      ASSERT_TRUE(block.has_value());
      EXPECT_FALSE(block->x == 1 && block->y == 1) << turnsWithoutMerge << " turns, seed " << seed;
    }
  }
}

// Two 16s side by side merge whatever is asked: a turn that would part them is dropped
// by the busy board, so the only choice is to let them merge.
TEST(BotPlan, LeavesTheBoardAloneWhileEqualNeighboursAreAboutToMerge) {
  const TurnValues board = FromRows({{2, 4, 1024},  //
                                     {1, 16, 256},
                                     {8, 16, 64}});
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random random(seed);
    bool merges = false;
    EXPECT_FALSE(PlanTurn<FirstBoardRules>(board, 0, random, &merges, true).has_value()) << seed;
    EXPECT_TRUE(merges);
  }
}

// Every bit of a bag's worth steers the bot, so a new way of building the table must keep
// these, the worths it had when the bot was tuned. The bags reach merges of two and three
// equal values, winning ones among them (1024s on the first board, 512s on the second).
TEST(BotBagWorth, KeepsTheWorthsTheBotWasTunedWith) {
  struct Row {
    int values[3][3];
    float first;
    std::optional<float> second;  // none: the second board wins before 1024
  };
  const Row rows[] = {
      {{{1, 2, 4}, {8, 16, 32}, {64, 128, 256}}, 0, 0},  // no merge: worth nothing
      {{{1, 1, 2}, {4, 8, 16}, {32, 64, 128}}, 29020.5703f, 16336.7305f},
      {{{1, 1, 1}, {2, 2, 8}, {16, 64, 128}}, 29018.4141f, 16290.793f},
      {{{512, 512, 512}, {256, 256, 1}, {1, 2, 2}}, 33268.582f, 18382.3066f},
      {{{16, 16, 16}, {16, 16, 16}, {16, 16, 16}}, 29026.2695f, 16310.2676f},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 28981.3047f, 16057.6055f},
      {{{1024, 1024, 1024}, {512, 512, 1}, {1, 2, 2}}, 33902.1484f, std::nullopt},
      {{{1024, 1024, 4}, {32, 256, 512}, {8, 16, 128}}, 22233.9355f, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const TurnValues board = FromRows(rows[i].values);
    EXPECT_EQ(static_cast<float>(BagWorthOf<FirstBoardRules>(board)), rows[i].first) << "row " << i;
    if (rows[i].second) {
      EXPECT_EQ(static_cast<float>(BagWorthOf<SecondBoardRules>(board)), *rows[i].second) << "row " << i;
    }
  }
}

}  // namespace
