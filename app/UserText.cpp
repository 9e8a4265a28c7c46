#include "app/UserText.h"

#include <cmath>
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

}  // namespace orchard::app
