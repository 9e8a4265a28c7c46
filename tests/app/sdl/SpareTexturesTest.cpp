#include <gtest/gtest.h>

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
  spares.GiveBack(blended, 16, 8);
  spares.GiveBack(opaque, 16, 8, true);
  EXPECT_EQ(spares.Bytes(), 2u * 16 * 8 * 4);
  SDL_Texture* other = spares.Take(8, 16);
  EXPECT_NE(other, blended);
  spares.GiveBack(other, 8, 16);
  const testing_support::SdlAllocations allocations;
  EXPECT_EQ(spares.Take(16, 8, true), opaque);
  EXPECT_EQ(spares.Take(16, 8), blended);
  EXPECT_EQ(allocations.Count(), 0);
  SDL_DestroyTexture(blended);
  SDL_DestroyTexture(opaque);
}

// Spares go once they have waited their time, and the largest first past the budget (the
// oldest of those): small ones serve more rasters.
TEST_F(SpareTexturesTest, SparesGoWhenOldOrPastTheBudgetLargestFirst) {
  SpareTextures spares(renderer, 32 * 32 * 4 + 2 * 16 * 16 * 4, 3);
  SDL_Texture* large = spares.Take(32, 32);
  SDL_Texture* small[3] = {spares.Take(16, 16), spares.Take(16, 16), spares.Take(16, 16)};
  spares.GiveBack(small[0], 16, 16);
  spares.EndFrame();
  spares.GiveBack(large, 32, 32);
  spares.GiveBack(small[1], 16, 16);
  spares.GiveBack(small[2], 16, 16);  // past the budget: the large one goes
  EXPECT_EQ(spares.Bytes(), 3u * 16 * 16 * 4);
  SDL_Texture* other = spares.Take(32, 32);
  EXPECT_NE(other, large);
  spares.GiveBack(other, 32, 32);  // past it again: itself the largest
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
