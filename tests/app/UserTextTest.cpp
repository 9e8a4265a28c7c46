/*
 * Checks number reading and number writing against fixed tables and against std::to_chars. Reading
 * goes through a helper that turns refusal into an empty optional, so one comparison covers both
 * the value and the verdict. Writing is compared on typical values, random bit patterns and
 * pointer-like positions, from a fixed seed so that a failure repeats.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "app/UserText.h"

namespace {

using orchard::app::ReadNumber;

// Keeps refusal apart from a zero that was read, which the value alone could not show.
template <class T>
std::optional<T> Read(const char* text) {
  T value{};
  if (!ReadNumber(text, value)) return std::nullopt;
  return value;
}

TEST(UserText, ReadsEveryNumberTheCppParsersReadAndNothingElse) {
  struct Case {
    const char* text;
    // Empty means the text is refused for that type. Too small is not refused but too large is:
    // 1e-400 reads as 0, while 1e39 is refused as a float and read as a double.
    std::optional<float> asFloat;
    std::optional<double> asDouble;
  } cases[] = {
      {"5", 5, 5},
      {"+5", 5, 5},
      {"-2.5", -2.5f, -2.5},
      {".5", 0.5f, 0.5},
      {"5.", 5, 5},
      {"1e3", 1000, 1000},
      {"+1E-2", 0.01f, 0.01},
      {"1e-46", 0, 1e-46},  // below the smallest float: its nearest value
      {"1e-400", 0, 0},     // below the smallest double too
      {"1e39", {}, 1e39},   // beyond the largest float
      {"-1e400", {}, {}},   // beyond the largest double
      {"inf", {}, {}},
      {"nan", {}, {}},
      {"", {}, {}},
      {"+", {}, {}},
      {"++5", {}, {}},
      {"+-5", {}, {}},
      {" 5", {}, {}},
      {"5 ", {}, {}},
      {"0x10", {}, {}},
      {"1,5", {}, {}},
      {"five", {}, {}},
      {"-.5", -0.5f, -0.5},
      {"1E+05", 1e5f, 1e5},
      {"0.1", 0.1f, 0.1},  // each rounded once,
                           // straight to its type
      {".", {}, {}},
      {"e5", {}, {}},
      {"1e", {}, {}},
      {"1e+", {}, {}},
      {"1.2.3", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read<float>(c.text), c.asFloat);
    EXPECT_EQ(Read<double>(c.text), c.asDouble);
  }
}

TEST(UserText, ReadsWholeNumbersWithASignWithinTheirType) {
  EXPECT_EQ(Read<int>("+5"), 5);
  EXPECT_EQ(Read<int>("-5"), -5);
  EXPECT_EQ(Read<int>("2147483647"), 2147483647);
  // One above the largest int: out of range is refused, not wrapped or clamped.
  EXPECT_EQ(Read<int>("2147483648"), std::nullopt);
  EXPECT_EQ(Read<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(Read<std::uint64_t>("18446744073709551616"), std::nullopt);
  EXPECT_EQ(Read<std::uint64_t>("-1"), std::nullopt);
  EXPECT_EQ(Read<std::uint64_t>("+-1"), std::nullopt);
  EXPECT_EQ(Read<int>("1e3"), std::nullopt);
  EXPECT_EQ(Read<int>("1.0"), std::nullopt);
}

// Bits must be an unsigned type of the same size as Real, since its bytes are copied over the
// value.
template <class Real, class Bits>
void ExpectTheTextOfToChars(std::mt19937_64& random, int draws) {
  auto expect = [](Real value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // std::to_chars writes no terminating NUL, so the end comes from the returned pointer. A
    // failed ASSERT leaves only this lambda, and the remaining values are still tried.
    ASSERT_EQ(orchard::app::ShortestText(value), std::string(text, written.ptr));
  };
  for (const Real typical : {Real(0), Real(-0.0), Real(1), Real(-1), Real(0.5), Real(120), Real(1e5), Real(123456),
                             Real(1e-7), Real(540.25), Real(1e20), std::numeric_limits<Real>::max(),
                             std::numeric_limits<Real>::min(), std::numeric_limits<Real>::denorm_min()})
    expect(typical);
  for (int i = 0; i < draws; ++i) {
    const auto bits = static_cast<Bits>(random());
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) expect(value);
    // Multiples of 1/64 from -31250 up to just below 31250, each exact even in a float.
    expect(static_cast<Real>(static_cast<int>(random() % 4000000) - 2000000) / 64);  // pointer positions
  }
}

// The journal writes its numbers with ShortestText: the text std::to_chars writes.
TEST(UserText, TheShortestTextOfANumberIsTheOneToCharsWrites) {
  std::mt19937_64 random(7);
  ExpectTheTextOfToChars<float, std::uint32_t>(random, 60000);
  ExpectTheTextOfToChars<double, std::uint64_t>(random, 60000);
}

}  // namespace
