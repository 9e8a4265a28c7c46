#include <gtest/gtest.h>

#include "tests/turn/TurnBoardFixture.h"
#include "turn/GoManager6x2.h"

namespace {

using orchard::SecondBoardRules;
using turn_fixture::MergeCase;

TEST(GoManager6x2, WinsAtTenTwentyFour) {
  const MergeCase cases[] = {
      {"512 pair wins", {{{1, 512, 2}, {4, 512, 8}, {2, 16, 1}}}, {1, 1}, 1024, {{1, 2}}, true},
      {"256 triple wins", {{{1, 2, 4}, {256, 256, 256}, {2, 16, 1}}}, {1, 1}, 1024, {{0, 1}, {2, 1}}, true},
      // Below the win a 256 pair makes this board's largest tile.
      {"256 pair", {{{1, 256, 2}, {4, 256, 8}, {2, 16, 1}}}, {1, 1}, 512, {{1, 2}}, false},
  };
  for (const MergeCase& m : cases) turn_fixture::ExpectMerge<SecondBoardRules>(m);
}

TEST(GoManager6x2, NewTilesComeFromItsValueTable) {
  // Value: chance in twelfths. 64 and above only ever come from merging.
  turn_fixture::ExpectNewTileShares<SecondBoardRules>({{1, 4}, {2, 3}, {4, 1}, {8, 1}, {16, 2}, {32, 1}});
}

}  // namespace
