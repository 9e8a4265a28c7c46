#include "app/UserText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orchard::app {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the digits from `i` on; how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& i) {
  const std::size_t first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - first;
}

// A decimal number as the C++ parsers write one: an optional sign, digits with at most
// one point (a digit on at least one side of it), an optional exponent with digits.
bool IsDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = SkipDigits(text, i);
  if (i < text.size() && text[i] == '.') digits += SkipDigits(text, ++i);
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (SkipDigits(text, i) == 0) return false;
  }
  return i == text.size();
}

// strtod and strtof round to the nearest value of their type, an underflow included, and
// give an infinity for an overflow. The game never changes the C locale, so the decimal
// point is '.'. (No from_chars: the browser's C++ library has none for reals.)
template <class Real>
bool ReadReal(std::string_view text, Real& out, Real (*parse)(const char*, char**)) {
  if (!IsDecimal(text)) return false;
  const Real value = parse(std::string(text).c_str(), nullptr);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

// The fewest significant digits of `value` that read back as it, and the decimal exponent
// of the first: printf's %.*e, correctly rounded, at growing precision.
template <class Real>
void ShortestDigits(Real value, Real (*parse)(const char*, char**), std::string& digits, int& exponent) {
  char text[40];
  for (int precision = 0;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (parse(text, nullptr) == value || precision >= 16) break;
  }
  const std::string_view written(text);
  const std::size_t e = written.find('e');
  for (const char c : written.substr(0, e))
    if (IsDigit(c)) digits += c;
  exponent = std::atoi(text + e + 1);
}

template <class Real>
std::string Shortest(Real value, Real (*parse)(const char*, char**)) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::abs(value), parse, digits, exponent);
  const int count = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  const std::string power = std::to_string(std::abs(exponent));
  scientific += std::string(exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
  std::string fixed;
  if (exponent >= count - 1) {  // a whole number: to_chars writes its every digit, exactly
    char whole[320];
    std::snprintf(whole, sizeof whole, "%.0f", std::abs(static_cast<double>(value)));
    fixed = whole;
  } else if (exponent >= 0)
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  else
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  return (value < 0 ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value, std::strtod); }
std::string ShortestText(float value) { return Shortest(value, std::strtof); }

std::string_view WithoutPlusSign(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

bool ReadNumber(std::string_view text, double& out) { return ReadReal(text, out, std::strtod); }

bool ReadNumber(std::string_view text, float& out) { return ReadReal(text, out, std::strtof); }

bool IsScreenSide(int pixels) { return pixels >= kSmallestSide && pixels <= kLargestSide; }

bool ReadScreenSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  return x != std::string_view::npos && ReadNumber(text.substr(0, x), width) &&
         ReadNumber(text.substr(x + 1), height) && IsScreenSide(width) && IsScreenSide(height);
}

}  // namespace orchard::app
