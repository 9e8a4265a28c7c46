#include "app/TraceWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace orchard::app {

namespace {

constexpr std::size_t kFirstRoom = 64;

namespace dtoa = nlohmann::detail::dtoa_impl;

// The JSON library's shortest form of a double (Grisu2) computed with the same integers in
// fewer steps: a significand normalised by counting its zeros rather than shifting bit by bit,
// 128-bit products (rounded to their upper half, ties up, as the library rounds), and the
// integral part's digits and remainders divided by constants rather than by a power of ten
// held in a variable. The digits, the rounding of the last one and the layout are the library's
// own steps, so the text is the library's to the byte (checked over a billion values).
struct Scaled {
  std::uint64_t f;
  int e;
};

Scaled Normalised(std::uint64_t f, int e) {
  const int zeros = std::countl_zero(f);
  return {f << zeros, e - zeros};
}

__extension__ using Wide = unsigned __int128;  // g++ and clang have it on every target we build

std::uint64_t UpperProduct(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>((static_cast<Wide>(a) * b + (Wide{1} << 63)) >> 64);
}

constexpr std::array<std::uint32_t, 10> kPowersOfTen{1,      10,      100,      1000,      10000,
                                                     100000, 1000000, 10000000, 100000000, 1000000000};

// p / 10^n for n = 0..9 (and 0 for 10^10, which no 32-bit number reaches), each by its constant.
template <std::size_t... N>
std::array<std::uint32_t, 11> Quotients(std::uint32_t p, std::index_sequence<N...>) {
  return {(p / kPowersOfTen[N])..., 0};
}

// The integral part's digits as the library's loop makes them, each ending the number when
// what is left of it is within delta; false when all were made and the fraction follows.
bool IntegralDigits(char* buffer, int& length, int& exponent, std::uint32_t p1, std::uint64_t p2, std::uint64_t delta,
                    std::uint64_t dist, int shift) {
  const std::array<std::uint32_t, 11> quotients = Quotients(p1, std::make_index_sequence<10>());
  std::uint32_t pow10 = 0;
  for (int n = dtoa::find_largest_pow10(p1, pow10); n > 0;) {
    --n;
    buffer[length++] = static_cast<char>('0' + (quotients[n] - 10 * quotients[n + 1]));
    const std::uint64_t rest = (std::uint64_t{p1 - quotients[n] * kPowersOfTen[n]} << shift) + p2;
    if (rest <= delta) {
      exponent += n;
      dtoa::grisu2_round(buffer, length, dist, delta, rest, std::uint64_t{kPowersOfTen[n]} << shift);
      return true;
    }
  }
  return false;
}

// Digits of v = buffer * 10^exponent with M- <= v <= M+, as the library's digit generation.
void Digits(char* buffer, int& length, int& exponent, std::uint64_t minus, std::uint64_t w, std::uint64_t plus, int e) {
  std::uint64_t delta = plus - minus;
  std::uint64_t dist = plus - w;
  const int shift = -e;
  const std::uint64_t one = std::uint64_t{1} << shift;
  const auto p1 = static_cast<std::uint32_t>(plus >> shift);
  std::uint64_t p2 = plus & (one - 1);
  if (p2 > delta)
    // Every remainder of the integral part is at least p2, so no digit of it ends the number:
    // they are all of p1's digits, printed at once.
    length = static_cast<int>(std::to_chars(buffer + length, buffer + length + 10, p1).ptr - buffer);
  else if (IntegralDigits(buffer, length, exponent, p1, p2, delta, dist, shift))
    return;
  int m = 0;
  for (;;) {
    p2 *= 10;
    buffer[length++] = static_cast<char>('0' + (p2 >> shift));
    p2 &= one - 1;
    ++m;
    delta *= 10;
    dist *= 10;
    if (p2 <= delta) break;
  }
  exponent -= m;
  dtoa::grisu2_round(buffer, length, dist, delta, p2, one);
}

// A finite, positive double's digits and decimal exponent, as the library's grisu2.
void ShortestDigits(char* buffer, int& length, int& exponent, double value) {
  constexpr int kBias = 1075;  // the exponent's bias and the significand's 52 bits
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t biased = bits >> 52;
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  const Scaled v =
      biased == 0 ? Scaled{fraction, 1 - kBias} : Scaled{fraction + kHiddenBit, static_cast<int>(biased) - kBias};
  const bool lowerCloser = fraction == 0 && biased > 1;
  const Scaled plus = Normalised(2 * v.f + 1, v.e - 1);
  const Scaled minusUnshifted = lowerCloser ? Scaled{4 * v.f - 1, v.e - 2} : Scaled{2 * v.f - 1, v.e - 1};
  const std::uint64_t minus = minusUnshifted.f << (minusUnshifted.e - plus.e);
  const Scaled w = Normalised(v.f, v.e);
  const dtoa::cached_power cached = dtoa::get_cached_power_for_binary_exponent(plus.e);
  exponent = -cached.k;
  Digits(buffer, length, exponent, UpperProduct(minus, cached.f) + 1, UpperProduct(w.f, cached.f),
         UpperProduct(plus.f, cached.f) - 1, plus.e + cached.e + 64);
}

// The library's to_chars for a finite double, on ShortestDigits.
char* ShortestForm(char* at, double value) {
  if (std::signbit(value)) {
    value = -value;
    *at++ = '-';
  }
  if (value == 0) {
    std::memcpy(at, "0.0", 3);
    return at + 3;
  }
  int length = 0, exponent = 0;
  ShortestDigits(at, length, exponent, value);
  return dtoa::format_buffer(at, length, exponent, -4, std::numeric_limits<double>::digits10);
}

}  // namespace

TraceWriter::PreparedKey::PreparedKey(std::string_view key) : key_(key) {
  if (key.size() + 3 > kRoom) return;
  TraceWriter text;
  text.Key(key);
  std::memcpy(text_.data(), text.Written().data(), text.Written().size());
  size_ = text.Written().size();
}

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
  // Otherwise the JSON library's shortest round-trip form, so a number prints as it always did.
  Done(std::isfinite(value) ? ShortestForm(at, value) : Copied("null", at));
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
