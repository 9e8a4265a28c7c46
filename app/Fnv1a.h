#pragma once
// The 64-bit FNV-1a hash of a text: the daily boards' seeds and the replay link's check.
// Its start and prime are the published ones, so anyone can compute a day's seed.

#include <cstdint>
#include <string_view>

namespace orchard::app {

constexpr std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

}  // namespace orchard::app
