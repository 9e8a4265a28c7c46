#include <gtest/gtest.h>

#include <cstring>

#include "app/sdl/RasterMemory.h"

namespace {

using orchard::app::RasterMemory;

// A block given back serves the next raster of its class, written again whole, and one of
// another class takes a block of its own.
TEST(RasterMemory, ABlockGivenBackServesTheNextRasterOfItsClass) {
  RasterMemory* memory = RasterMemory::Process();
  ASSERT_NE(memory, nullptr);
  const std::size_t bytes = 300 * 200 * 4;
  const RasterMemory::Block first = memory->Take(bytes);
  ASSERT_NE(first.pixels, nullptr);
  EXPECT_GE(RasterMemory::ClassBytes(first.sizeClass), bytes);
  EXPECT_LT(RasterMemory::ClassBytes(first.sizeClass), bytes * 6 / 5);  // a quarter octave at most
  std::memset(first.pixels, 0x5a, bytes);
  const RasterMemory::Block other = memory->Take(bytes * 2);
  EXPECT_NE(other.sizeClass, first.sizeClass);
  memory->GiveBack(first);

  const RasterMemory::Block again = memory->Take(bytes - 64);
  ASSERT_EQ(again.pixels, first.pixels);
  std::memset(again.pixels, 0x33, bytes - 64);
  EXPECT_EQ(again.pixels[bytes - 65], 0x33);
  memory->GiveBack(again);
  memory->GiveBack(other);
}

}  // namespace
