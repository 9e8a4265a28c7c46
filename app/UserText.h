#pragma once
// What the user typed (a command-line value, an input script's word): read as a number,
// or echoed back in a message.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/Quoted.h"

namespace orchard::app {

// The text without the one leading '+' the C++ number parsers accept and from_chars does not.
std::string_view WithoutPlusSign(std::string_view text);

// Reads the whole text as a whole number of type T the way the C++ parsers read one, a
// sign included ("+5", "-3"). False for any other text and for a number T cannot hold.
template <std::integral T>
bool ReadNumber(std::string_view text, T& out) {
  text = WithoutPlusSign(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Reads the whole text as a decimal number the way the C++ parsers read one ("+5", ".5",
// "5.", "1e-46"). False for any other text, for infinities and NaNs, and for a number
// beyond the type's largest; a number too small for the type reads as its nearest value.
bool ReadNumber(std::string_view text, double& out);
bool ReadNumber(std::string_view text, float& out);

// The shortest text that reads back as the same finite number, laid out as std::to_chars
// lays it out (fixed, or scientific when that is shorter), from printf's correctly
// rounded digits: the browser's std::to_chars for reals would bring 44 KB with it.
std::string ShortestText(double value);
std::string ShortestText(float value);

// The screen sizes a run accepts (--size, a script's size command, a journal's header), in
// pixels a side: no smaller than a thumbnail, no larger than the largest picture a
// renderer draws.
inline constexpr int kSmallestSide = 16;
inline constexpr int kLargestSide = 16384;
bool IsScreenSide(int pixels);
// Reads "WIDTHxHEIGHT" with both sides screen sides.
bool ReadScreenSize(std::string_view text, int& width, int& height);

// Echoing what was typed: engine/Quoted.h.
using engine::Quoted;

}  // namespace orchard::app
