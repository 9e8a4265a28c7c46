#pragma once
// The fruit value ladder: values, burst colours, template paths and the value-from-name rule.

#include <array>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace orchard {

// The turn boards' twelve rungs; the drop board adds 4096 as a thirteenth.
inline constexpr std::array<int, 12> kLadder = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};

// The burst colour of a ladder value; white for any other value.
engine::Color LadderColor(int value);

// "<skin>/<value>", such as Scene6/8.
std::string TemplatePath(std::string_view skin, int value);

// The value a fruit object carries in its name: the decimal digits before the first "(".
int ValueFromName(std::string_view name);

}  // namespace orchard
