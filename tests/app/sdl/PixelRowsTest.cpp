#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "app/sdl/PixelRows.h"

namespace {

namespace rows = orchard::app::pixel_rows;

constexpr int kCount = 61;  // whole vectors and a tail

// Pixels of every kind a picture's edge has: runs of transparent and opaque ones, some
// starting off a vector's bounds, between pixels of any alpha.
std::vector<std::uint32_t> EdgePixels(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> pixels(kCount);
  for (int i = 0; i < kCount; ++i) {
    const std::uint32_t colour = random() & 0xffffffu;
    pixels[static_cast<std::size_t>(i)] = i < 16 ? colour : i < 27 ? colour | 0xff000000u : random();
  }
  return pixels;
}

// The vectors must give the pixels the one-at-a-time tail gives, so that every part of a
// row draws alike.
TEST(PixelRows, VectorsGiveThePixelsOfOneAtATime) {
  const std::vector<std::uint32_t> top = EdgePixels(1), bottom = EdgePixels(2), frame = EdgePixels(3);
  {
    std::vector<rows::Channels> blended(kCount), single(kCount);
    rows::BlendRows(top.data(), bottom.data(), 37, kCount, blended.data());
    for (int i = 0; i < kCount; ++i) rows::BlendRows(&top[i], &bottom[i], 37, 1, &single[i]);
    EXPECT_EQ(blended, single) << "rows";

    std::vector<std::int32_t> at(kCount);
    std::vector<rows::Channels> weights(kCount);
    for (int x = 0; x < kCount; ++x) {
      at[x] = x * 9 / 10;
      weights[x] = static_cast<rows::Channels>(x * 29 % (rows::kWeightOne + 1)) * 0x0001000100010001u;
    }
    std::vector<std::uint32_t> columns(kCount), singleColumns(kCount);
    rows::BlendColumns(blended.data(), at.data(), weights.data(), kCount, columns.data());
    for (int x = 0; x < kCount; ++x) rows::BlendColumns(blended.data(), &at[x], &weights[x], 1, &singleColumns[x]);
    EXPECT_EQ(columns, singleColumns) << "columns";

    std::vector<std::uint32_t> onto = frame, singleOnto = frame;
    rows::BlendOnto(onto.data(), top.data(), kCount);
    for (int x = 0; x < kCount; ++x) rows::BlendOnto(&singleOnto[x], &top[x], 1);
    EXPECT_EQ(onto, singleOnto) << "onto";
  }
}

}  // namespace
