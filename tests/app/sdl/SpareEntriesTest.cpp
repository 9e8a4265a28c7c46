// A cache's entries made at the start serve it without allocating while it holds no more
// than were made: a count, kept by replacing the global allocator in this test program.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/sdl/SpareEntries.h"
#include "tests/support/AllocationCount.h"

namespace {

using orchard::app::SpareEntries;
using testing_support::allocations;

template <typename Map, typename KeyOf, typename KeyAt>
void PutAndEraseWithoutAllocating(KeyOf keyOf, KeyAt keyAt) {
  constexpr int kMade = 8, kRounds = 3;
  std::vector<typename Map::key_type> keys;  // made before counting
  for (int i = 0; i < kMade * kRounds; ++i) keys.push_back(keyAt(i));
  Map map;
  SpareEntries<Map> spares(kMade, map, keyOf);
  EXPECT_TRUE(map.empty());
  const long before = allocations;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kMade; ++i) spares.Put(map, keys[round * kMade + i], i);
    EXPECT_EQ(map.size(), static_cast<std::size_t>(kMade));
    spares.Put(map, keys[round * kMade], 7);  // one put again keeps its entry
    EXPECT_EQ(map.find(keys[round * kMade])->second, 7);
    while (!map.empty()) spares.Erase(map, map.begin());
  }
  EXPECT_EQ(allocations - before, 0);
}

TEST(SpareEntries, EntriesMadeAtTheStartServeWithoutAllocating) {
  PutAndEraseWithoutAllocating<std::unordered_map<std::uint64_t, int>>(
      [](std::size_t i) { return std::uint64_t{i}; }, [](int i) { return static_cast<std::uint64_t>(i) + 1000; });
  PutAndEraseWithoutAllocating<std::map<std::string, int>>(
      [](std::size_t i) {
        std::string key = std::to_string(i);
        key.reserve(31);
        return key;
      },
      [](int i) { return "a label of some length " + std::to_string(i); });
}

}  // namespace
