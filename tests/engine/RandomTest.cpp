#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"

namespace {

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndReachEveryOtherValue) {
  engine::Random rng(7);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[rng.Int(-1, 3)];
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.begin()->first, -1);
  EXPECT_EQ(seen.rbegin()->first, 2);
  for (auto [value, count] : seen) EXPECT_NEAR(count, 5000, 400) << value;
  EXPECT_EQ(rng.Int(5, 5), 5);  // empty range
}

TEST(Random, FloatDrawsStayWithinBothBounds) {
  engine::Random rng(11);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 100000; ++i) {
    const float v = rng.Float(40, 60);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 40);
  EXPECT_LE(hi, 60);
  EXPECT_LT(lo, 40.01f);
  EXPECT_GT(hi, 59.99f);
  EXPECT_EQ(rng.Float(3, 3), 3);
}

TEST(Random, OneSeedGivesTheSameDrawsOnEveryPlatform) {
  // Pinned values: the generator and its bounded draws are our own, so these never
  // depend on the compiler or the standard library.
  engine::Random rng(42);
  for (int expected : {742, 102, 9, 193}) EXPECT_EQ(rng.Int(0, 1000), expected);
  EXPECT_FLOAT_EQ(rng.Float(0, 1), 0.991803944f);
}

}  // namespace
