#include "app/TraceWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

namespace orchard::app {

namespace {

constexpr std::size_t kFirstRoom = 64;

}  // namespace

void TraceWriter::Grow(std::size_t bytes) { room_.resize(std::max({kFirstRoom, 2 * room_.size(), used_ + bytes + 1})); }

void TraceWriter::Number(double value) {
  char* at = Room(kLongestNumber);
  // A whole number of up to 15 digits prints as its digits and ".0" (not -0.0, which keeps its sign);
  // checked against the JSON library for every whole number up to 2e7 and millions more up to 1e15.
  if (std::abs(value) < 1e15) {
    const auto whole = static_cast<std::int64_t>(value);
    if (static_cast<double>(whole) == value && (whole != 0 || !std::signbit(value))) {
      at = std::to_chars(at, End(), whole).ptr;
      return Done(Copied(".0", at));
    }
  }
  // Otherwise the JSON library's own shortest round-trip form, so a number prints as it always did.
  Done(std::isfinite(value) ? nlohmann::detail::to_chars(at, End(), value) : Copied("null", at));
}

void TraceWriter::String(std::string_view value) {
  // At worst every character becomes a six-character \u escape.
  char* at = Room(6 * value.size() + 2);
  *at++ = '"';
  at = Escaped(value, at);
  *at++ = '"';
  Done(at);
}

void RepeatedNumbers::Write(TraceWriter& w, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Printed& at = printed_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> (64 - kPlaceBits))];
  if (at.size && at.bits == bits) return w.Json({at.text, at.size});
  printer_.Clear();
  printer_.Number(value);
  const std::string_view text = printer_.Written();
  if (text.size() <= sizeof at.text) {
    at.bits = bits;
    at.size = static_cast<std::uint8_t>(text.size());
    std::memcpy(at.text, text.data(), text.size());
  }
  w.Json(text);
}

char* TraceWriter::Escaped(std::string_view text, char* at) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && c != '"' && c != '\\') {
      *at++ = c;
      continue;
    }
    *at++ = '\\';
    switch (c) {
      case '"':
      case '\\':
        *at++ = c;
        break;
      case '\b':
        *at++ = 'b';
        break;
      case '\f':
        *at++ = 'f';
        break;
      case '\n':
        *at++ = 'n';
        break;
      case '\r':
        *at++ = 'r';
        break;
      case '\t':
        *at++ = 't';
        break;
      default:
        at = Copied({"u00", 3}, at);
        *at++ = kHex[byte >> 4];
        *at++ = kHex[byte & 0xf];
    }
  }
  return at;
}

}  // namespace orchard::app
