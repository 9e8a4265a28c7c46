#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "app/sdl/PixelRows.h"

namespace {

namespace rows = orchard::app::pixel_rows;

constexpr int kCount = 61;  // whole vectors of either width and a tail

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

std::vector<const rows::Loops*> EveryWidth() {
  std::vector<const rows::Loops*> widths{&rows::NarrowLoops()};
  if (rows::WideLoops()) widths.push_back(rows::WideLoops());
  return widths;
}

// Each width's vectors must give the pixels its one-at-a-time tail gives, so that every
// width draws alike.
TEST(PixelRows, EveryWidthGivesThePixelsOfOneAtATime) {
  const std::vector<std::uint32_t> top = EdgePixels(1), bottom = EdgePixels(2), frame = EdgePixels(3);
  for (const rows::Loops* loops : EveryWidth()) {
    SCOPED_TRACE(loops == &rows::NarrowLoops() ? "narrow" : "wide");

    std::vector<rows::Channels> blended(kCount), single(kCount);
    loops->blendRows(top.data(), bottom.data(), 37, kCount, blended.data());
    for (int i = 0; i < kCount; ++i) loops->blendRows(&top[i], &bottom[i], 37, 1, &single[i]);
    EXPECT_EQ(blended, single) << "rows";

    std::vector<std::int32_t> at(kCount);
    std::vector<rows::Channels> weights(kCount);
    for (int x = 0; x < kCount; ++x) {
      at[x] = x * 9 / 10;
      weights[x] = static_cast<rows::Channels>(x * 29 % (rows::kWeightOne + 1)) * 0x0001000100010001u;
    }
    std::vector<std::uint32_t> columns(kCount), singleColumns(kCount);
    loops->blendColumns(blended.data(), at.data(), weights.data(), kCount, columns.data());
    for (int x = 0; x < kCount; ++x) loops->blendColumns(blended.data(), &at[x], &weights[x], 1, &singleColumns[x]);
    EXPECT_EQ(columns, singleColumns) << "columns";

    std::vector<std::uint32_t> onto = frame, singleOnto = frame;
    loops->blendOnto(onto.data(), top.data(), kCount);
    for (int x = 0; x < kCount; ++x) loops->blendOnto(&singleOnto[x], &top[x], 1);
    EXPECT_EQ(onto, singleOnto) << "onto";
  }
}

}  // namespace
