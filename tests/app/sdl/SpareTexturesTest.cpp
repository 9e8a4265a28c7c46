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

// Spares go once they have waited their time, and the oldest first past the budget.
TEST_F(SpareTexturesTest, SparesGoWhenOldOrPastTheBudgetOldestFirst) {
  SpareTextures spares(renderer, 2 * 16 * 16 * 4, 3);
  SDL_Texture* first = spares.Take(16, 16);
  SDL_Texture* second = spares.Take(16, 16);
  SDL_Texture* third = spares.Take(16, 16);
  spares.GiveBack(first, 16, 16);
  spares.EndFrame();
  spares.GiveBack(second, 16, 16);
  spares.GiveBack(third, 16, 16);  // past the budget: the first goes
  EXPECT_EQ(spares.Bytes(), 2u * 16 * 16 * 4);
  SDL_Texture* taken = spares.Take(16, 16);
  EXPECT_TRUE(taken == second || taken == third);
  spares.GiveBack(taken, 16, 16);
  for (int frame = 0; frame < 3; ++frame) spares.EndFrame();
  EXPECT_EQ(spares.Bytes(), 2u * 16 * 16 * 4);
  spares.EndFrame();
  EXPECT_EQ(spares.Bytes(), 0u);
}

}  // namespace
