#include "app/UserText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orchard::app {

std::string_view WithoutPlusSign(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

bool ReadNumber(std::string_view text, double& out) {
  text = WithoutPlusSign(text);
  const char* end = text.data() + text.size();
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ptr != end) return false;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value unset; strtod, given the same valid text, rounds an
    // underflow to the nearest value and an overflow to infinity. The game never changes
    // the C locale, so its decimal point is '.'.
    value = std::strtod(std::string(text).c_str(), nullptr);
  } else if (ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ReadNumber(std::string_view text, float& out) {
  // Straight to float where it fits, so no value is rounded twice.
  const std::string_view digits = WithoutPlusSign(text);
  const char* end = digits.data() + digits.size();
  float direct = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), end, direct);
  if (!digits.empty() && ptr == end && ec == std::errc()) {
    if (!std::isfinite(direct)) return false;
    out = direct;
    return true;
  }
  double wide = 0;
  if (!ReadNumber(text, wide) || std::abs(wide) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(wide);
  return true;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace orchard::app
