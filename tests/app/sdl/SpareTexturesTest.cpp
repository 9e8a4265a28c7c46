#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "app/sdl/SpareTextures.h"
#include "tests/support/SdlAllocations.h"

namespace {

using orchard::app::SpareTextures;

struct SpareTexturesTest : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SpareTexturesTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// A texture given back serves the next raster of its size and kind, without allocating;
// one of another size or kind (opaque rasters are in the frame's format) is made anew.
TEST_F(SpareTexturesTest, ATextureGivenBackServesTheNextRasterOfItsSizeAndKind) {
  SpareTextures spares(renderer, 1 << 20, 10);
  SDL_Texture* blended = spares.Take(16, 8);
  SDL_Texture* opaque = spares.Take(16, 8, true);
  ASSERT_NE(blended, nullptr);
  spares.GiveBack(blended);
  spares.GiveBack(opaque);
  EXPECT_EQ(spares.Bytes(), 2u * 16 * 8 * 4);
  SDL_Texture* other = spares.Take(8, 16);
  EXPECT_NE(other, blended);
  spares.GiveBack(other);
  const testing_support::SdlAllocations allocations;
  EXPECT_EQ(spares.Take(16, 8, true), opaque);
  EXPECT_EQ(spares.Take(16, 8), blended);
  EXPECT_EQ(allocations.Count(), 0);
  SDL_DestroyTexture(blended);
  SDL_DestroyTexture(opaque);
}

// Drawn in memory, the smallest spare that holds the raster with at most a quarter more on
// each side serves it; a larger one, or one short on either side, does not.
TEST_F(SpareTexturesTest, TheSmallestSpareThatHoldsTheRasterServesIt) {
  SpareTextures spares(renderer, 1 << 20, 10);
  SDL_Texture* wide = spares.Take(24, 20);
  SDL_Texture* snug = spares.Take(21, 20);
  SDL_Texture* larger = spares.Take(30, 30);
  spares.GiveBack(wide);
  spares.GiveBack(snug);
  spares.GiveBack(larger);
  const testing_support::SdlAllocations allocations;
  EXPECT_EQ(spares.Take(20, 20), snug);
  EXPECT_EQ(spares.Take(20, 20), wide);
  EXPECT_EQ(allocations.Count(), 0);
  SDL_Texture* made = spares.Take(20, 20);  // 30 is more than a quarter over 20
  EXPECT_NE(made, larger);
  EXPECT_EQ(spares.Take(25, 29), larger);
  for (SDL_Texture* texture : {wide, snug, larger, made}) SDL_DestroyTexture(texture);
}

// A spare waits without its whole pages, which count for nothing in the budget, and takes
// a raster again as any texture does.
TEST_F(SpareTexturesTest, ASpareWaitsWithoutItsPages) {
  constexpr int kSide = 256;  // 256 KiB of pixels
  SpareTextures spares(renderer, 1 << 20, 10);
  SDL_Texture* texture = spares.Take(kSide, kSide);
  spares.GiveBack(texture);
  EXPECT_LT(spares.Bytes(), 2u * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));  // the pages it shares
  ASSERT_EQ(spares.Take(kSide, kSide), texture);
  const std::vector<Uint32> raster(kSide * kSide, 0xff336699);
  ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, raster.data(), kSide * 4), 0);
  void* pixels = nullptr;
  int pitch = 0;
  ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0);
  const auto* last = static_cast<const Uint32*>(pixels) + (kSide - 1) * (pitch / 4);
  EXPECT_EQ(last[kSide - 1], 0xff336699u);
  SDL_UnlockTexture(texture);
  SDL_DestroyTexture(texture);
}

// Spares go once they have waited their time, and the largest first past the budget (the
// oldest of those): small ones serve more rasters. (Each is smaller than a page, which it
// would give back.)
TEST_F(SpareTexturesTest, SparesGoWhenOldOrPastTheBudgetLargestFirst) {
  SpareTextures spares(renderer, 30 * 30 * 4 + 2 * 16 * 16 * 4, 3);
  SDL_Texture* large = spares.Take(30, 30);
  SDL_Texture* small[3] = {spares.Take(16, 16), spares.Take(16, 16), spares.Take(16, 16)};
  spares.GiveBack(small[0]);
  spares.EndFrame();
  spares.GiveBack(large);
  spares.GiveBack(small[1]);
  spares.GiveBack(small[2]);  // past the budget: the large one goes
  EXPECT_EQ(spares.Bytes(), 3u * 16 * 16 * 4);
  const testing_support::SdlAllocations allocations;
  SDL_Texture* other = spares.Take(30, 30);
  EXPECT_GT(allocations.Count(), 0);  // made anew: the large one is gone
  spares.GiveBack(other);             // past it again: itself the largest
  EXPECT_EQ(spares.Bytes(), 3u * 16 * 16 * 4);
  spares.EndFrame();
  spares.EndFrame();
  EXPECT_EQ(spares.Bytes(), 3u * 16 * 16 * 4);
  spares.EndFrame();  // the first small one, three frames on
  EXPECT_EQ(spares.Bytes(), 2u * 16 * 16 * 4);
  spares.EndFrame();
  EXPECT_EQ(spares.Bytes(), 0u);
}

}  // namespace
