#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/TraceWriter.h"

namespace {

using orchard::app::TraceWriter;

// Each value comes out as the JSON library prints it, byte for byte: the trace of a game
// stays the same text it always was.
TEST(TraceWriter, WritesValuesAsTheJsonLibraryPrintsThem) {
  for (const double number :
       {0.0, -0.0, 0.1, 1.0 / 3, 0.01666666753590107, 2.5, -7.0, 3.0, 100.0, 1e-7, 1e21, 123456789.125,
        999999999999999.0, 1e15, -1e15, 123456789012345.5, static_cast<double>(1.6f),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    TraceWriter w;
    w.Number(number);
    EXPECT_EQ(w.Written(), nlohmann::json(number).dump()) << number;
  }
  for (const std::string& text :
       std::initializer_list<std::string>{"", "Canvas/Score/Score", "quote \" and \\ slash", "tab\tnew\nline\r\b\f",
                                          std::string("\x01\x1f\x7f", 3), "caf\xc3\xa9 \xe2\x9c\x93"}) {
    TraceWriter w;
    w.String(text);
    EXPECT_EQ(w.Written(), nlohmann::json(text).dump()) << text;
  }
}

// The writer prints doubles by its own steps: compared with the library on the kinds of value a
// trace holds (a clock summed from frame times, float positions widened) and on any bit pattern,
// subnormals and powers of two (whose lower neighbour is closer) among them.
TEST(TraceWriter, PrintsEveryKindOfDoubleAsTheJsonLibrary) {
  std::mt19937_64 random(12);
  const auto anyBits = [&random] { return std::bit_cast<double>(random()); };
  const auto widenedFloat = [&random] { return double{std::bit_cast<float>(static_cast<std::uint32_t>(random()))}; };
  const auto subnormal = [&random] { return std::bit_cast<double>(random() >> 12); };
  const auto powerOfTwo = [&random] { return std::bit_cast<double>(random() & 0xfff0000000000000u); };
  double clock = 0, frameTime = 0;
  const auto frameClock = [&] { return clock += frameTime; };
  const std::function<double()> kinds[] = {anyBits, widenedFloat, subnormal, powerOfTwo, frameClock};
  for (const float fps : {60.0f, 144.0f, 7.0f}) {
    clock = 0;
    frameTime = static_cast<float>(1.0 / fps);
    for (const auto& next : kinds)
      for (int i = 0; i < 100000; ++i) {
        const double value = next();
        if (!std::isfinite(value)) continue;
        TraceWriter w;
        w.Number(value);
        ASSERT_EQ(w.Written(), nlohmann::json(value).dump()) << std::bit_cast<std::uint64_t>(value);
      }
  }
}

// More numbers than the table has places, each twice: a number kept at a place that another
// took over since is printed anew, never as the other.
TEST(TraceWriter, RepeatedNumbersPrintAsEachNumberAlone) {
  orchard::app::RepeatedNumbers repeated;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 3000; ++i) {
      const double height = 9.2f - static_cast<float>(i) * 0.026666f;
      TraceWriter alone, through;
      alone.Number(height);
      repeated.Write(through, height);
      ASSERT_EQ(through.Written(), alone.Written()) << height;
    }
}

TEST(TraceWriter, SeparatesElementsOfNestedContainers) {
  TraceWriter w;
  w.BeginObject();
  w.Key("a").Int(-3);
  w.Key("b");
  w.BeginArray();
  w.BeginArray();
  w.EndArray();
  w.Bool(true);
  w.BeginObject();
  w.Key("c").String("d");
  w.EndObject();
  w.EndArray();
  w.Key("e").Bool(false);
  w.EndObject();
  EXPECT_EQ(w.Written(), R"({"a":-3,"b":[[],true,{"c":"d"}],"e":false})");
}

}  // namespace
