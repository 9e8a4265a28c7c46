/*
 * Checks the random helpers over many draws from a seeded generator, which makes the results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "shell/Tool.h"

namespace {

using orchard::Tool;

TEST(Tool, InclusiveDrawsReachBothEnds) {
  engine::Rng().Seed(3);
  std::set<int> ints;
  for (int i = 0; i < 1000; ++i) ints.insert(Tool::RandomIxF(0, 4));
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Tool::RandomIxF(3, 3), 3);
    EXPECT_EQ(Tool::RandomIxF(3.0f, 3.0f), 3.0f);
  }
}

TEST(Tool, SignIsMinusOneOrOneAboutEquallyOften) {
  engine::Rng().Seed(5);
  int plus = 0, minus = 0;
  for (int i = 0; i < 10000; ++i) {
    const int s = Tool::Sign();
    ASSERT_TRUE(s == 1 || s == -1);
    (s == 1 ? plus : minus)++;
  }
  // For 10000 fair draws the standard deviation is 50, so 250 allows five of them.
  EXPECT_NEAR(plus, 5000, 250);
}

}  // namespace
