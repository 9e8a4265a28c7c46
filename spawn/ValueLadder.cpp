/*
 * Stateless lookups and text rules keyed by a fruit's value.
 */
#include "spawn/ValueLadder.h"

#include <charconv>

namespace orchard {

engine::Color LadderColor(int value) {
  struct Rung {
    int value, r, g, b;
  };
  static constexpr Rung kColors[] = {
      {1, 188, 107, 248},   {2, 215, 86, 86},    {4, 180, 214, 44},     {8, 172, 255, 123},
      {16, 255, 207, 46},   {32, 255, 187, 122}, {64, 252, 153, 192},   {128, 254, 143, 113},
      {256, 128, 128, 128}, {512, 255, 71, 15},  {1024, 255, 253, 106}, {2048, 255, 236, 166},
  };
  for (const Rung& rung : kColors)
    if (rung.value == value) return engine::Color::FromBytes(rung.r, rung.g, rung.b);
  return {1, 1, 1, 1};
}

std::string TemplatePath(std::string_view skin, int value) { return std::string(skin) + "/" + std::to_string(value); }

int ValueFromName(std::string_view name) {
  // Without a "(", find gives npos and substr keeps the whole name, so "64" and "64(Clone)" both
  // read as 64.
  const std::string_view digits = name.substr(0, name.find('('));
  int value = 0;
  // from_chars leaves value alone when no number leads or it overflows int, so such names give 0.
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace orchard
