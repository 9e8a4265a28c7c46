#include <gtest/gtest.h>

#include "tests/turn/TurnBoardFixture.h"
#include "turn/FruitCtrl6x2.h"

namespace {

// Rate 10 x 0.3 per second: the gap of one cell is within 0.2 after 32 steps of 1/60 s.
TEST(FruitCtrl6x2, MergeFlightLandsAndStaysOnScreenOneMoreFrame) {
  turn_fixture::ExpectMergeFlight<orchard::SecondBoardRules>(32);
}

}  // namespace
