#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/sdl/Resampler.h"
#include "tests/support/SdlAllocations.h"

namespace {

using orchard::app::Resampler;
using orchard::app::Texture;

constexpr Uint32 kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu;

// SDL's software renderer on a 24x24 memory surface filled blue, and a 4x4 opaque picture:
// its left half red, its right half green.
struct Fixture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Texture picture{orchard::app::CreateRasterTexture(renderer, 4, 4), 4, 4, true};
  Resampler resampler{renderer, surface};

  Fixture() {
    Uint32 pixels[16];
    for (int i = 0; i < 16; ++i) pixels[i] = i % 4 < 2 ? kRed : kGreen;
    SDL_UpdateTexture(picture.texture, nullptr, pixels, 16);
    Clear();
  }
  ~Fixture() {
    SDL_DestroyTexture(picture.texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
  }
  bool Copy(const engine::Affine& toTarget, SDL_BlendMode blend = SDL_BLENDMODE_BLEND,
            SDL_Color tint = {255, 255, 255, 255}) {
    const bool drawn = resampler.Copy(picture, {0, 0, 4, 4}, toTarget, blend, tint);
    SDL_RenderFlush(renderer);
    return drawn;
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] | 0xff000000u;
  }
};

TEST(Resampler, DrawsThePicturesPixelsWhereTheMapPutsThemAndNothingAround) {
  const struct {
    const char* name;
    engine::Affine toTarget;
    SDL_BlendMode blend;
    struct {
      int x, y;
      Uint32 seen;
    } probes[4];
    SDL_Rect viewport{0, 0, 24, 24};
  } cases[] = {
      {"moved by whole pixels",
       {1, 0, 0, 1, 5, 6},
       SDL_BLENDMODE_NONE,
       {{5, 6, kRed}, {8, 9, kGreen}, {4, 6, kBlue}, {9, 6, kBlue}}},
      // Twice the size: 8x8 pixels from (2, 2); columns 2 to 4 red, 7 to 9 green, 5 and 6 between.
      {"scaled",
       {2, 0, 0, 2, 2, 2},
       SDL_BLENDMODE_BLEND,
       {{2, 9, kRed}, {9, 2, kGreen}, {1, 5, kBlue}, {10, 5, kBlue}}},
      // A quarter turn clockwise on screen (rows run down): the left half ends up on top.
      {"turned",
       {0, 2, -2, 0, 12, 2},
       SDL_BLENDMODE_BLEND,
       {{8, 2, kRed}, {8, 9, kGreen}, {3, 5, kBlue}, {8, 11, kBlue}}},
      // Turned an eighth, unblended: the corners of its box around it keep what lay there.
      {"turned unblended",
       {1.414f, 1.414f, -1.414f, 1.414f, 12, 4},
       SDL_BLENDMODE_NONE,
       {{12, 6, kRed}, {12, 11, kGreen}, {7, 5, kBlue}, {17, 5, kBlue}}},
      // Half off the target's left edge: the part on it is drawn.
      {"partly off the target",
       {2, 0, 0, 2, -4, 0},
       SDL_BLENDMODE_BLEND,
       {{1, 0, kGreen}, {3, 7, kGreen}, {4, 3, kBlue}, {0, 8, kBlue}}},
      // The same on a viewport from (4, 4): nothing lands left of it.
      {"partly off a viewport",
       {2, 0, 0, 2, -4, 0},
       SDL_BLENDMODE_BLEND,
       {{5, 4, kGreen}, {7, 11, kGreen}, {2, 6, kBlue}, {8, 6, kBlue}},
       {4, 4, 16, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    SDL_RenderSetViewport(f.renderer, &c.viewport);
    ASSERT_TRUE(f.Copy(c.toTarget, c.blend));
    for (const auto& p : c.probes) {
      SCOPED_TRACE(::testing::Message() << "pixel " << p.x << "," << p.y);
      EXPECT_EQ(f.At(p.x, p.y), p.seen);
    }
  }
}

TEST(Resampler, TintsAndBlendsAsSdlWould) {
  Fixture f;
  ASSERT_TRUE(f.Copy({1, 0, 0, 1, 0, 0}, SDL_BLENDMODE_BLEND, {255, 0, 255, 128}));
  // Red at half alpha over blue; green tinted to nothing but half alpha over blue.
  const Uint32 overRed = f.At(0, 0), overGreen = f.At(3, 0);
  EXPECT_NEAR(static_cast<int>((overRed >> 16) & 0xff), 128, 2);
  EXPECT_NEAR(static_cast<int>(overRed & 0xff), 127, 2);
  EXPECT_EQ((overGreen >> 8) & 0xff, 0u);
  EXPECT_NEAR(static_cast<int>(overGreen & 0xff), 127, 2);
}

// The copy is drawn on the frame itself: what SDL was asked to draw before it must lie
// below, what after it above. A window's software renderer queues what it is asked to
// draw (one made on a surface draws at once), so the test draws on a window.
TEST(Resampler, LiesBetweenWhatSdlDrawsBeforeAndAfterOnAWindow) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 24, 24, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    Texture picture{orchard::app::CreateRasterTexture(renderer, 4, 4), 4, 4, true};
    const std::vector<Uint32> green(16, kGreen);
    SDL_UpdateTexture(picture.texture, nullptr, green.data(), 16);
    Resampler resampler{renderer};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    EXPECT_TRUE(resampler.Copy(picture, {0, 0, 4, 4}, {1, 0, 0, 1, 0, 0}, SDL_BLENDMODE_BLEND, {255, 255, 255, 128}));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const SDL_Rect after{0, 0, 2, 4};
    SDL_RenderFillRect(renderer, &after);
    SDL_RenderFlush(renderer);
    const SDL_Surface* frame = SDL_GetWindowSurface(window);
    const auto at = [&](int x, int y) {
      return static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xffffffu;
    };
    EXPECT_EQ(at(0, 0), 0u);
    // Green at half alpha over white.
    const Uint32 overWhite = at(3, 0);
    EXPECT_NEAR(static_cast<int>((overWhite >> 16) & 0xff), 127, 2);
    EXPECT_EQ((overWhite >> 8) & 0xff, 255u);
    EXPECT_NEAR(static_cast<int>(overWhite & 0xff), 127, 2);
    SDL_DestroyTexture(picture.texture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver)
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

// Drawing scaled (a replay fitted to the window), the copy and its viewport are scaled onto
// the frame as SDL scales what it draws.
TEST(Resampler, DrawsScaledWhereSdlWould) {
  Fixture f;
  SDL_RenderSetScale(f.renderer, 2, 2);
  const SDL_Rect viewport{1, 1, 10, 10};
  SDL_RenderSetViewport(f.renderer, &viewport);
  EXPECT_TRUE(f.Copy({1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(f.At(2, 2), kRed);
  EXPECT_EQ(f.At(9, 9), kGreen);
  EXPECT_EQ(f.At(1, 1), kBlue);
  EXPECT_EQ(f.At(10, 10), kBlue);
}

// SDL's own scaled copies make a scratch surface each time; these make nothing once warm.
TEST(Resampler, ScaledAndTurnedCopiesAllocateNothingOnceWarm) {
  Fixture f;
  const engine::Affine maps[] = {{2.5f, 0, 0, 2.5f, 1, 1}, {1.2f, 0.9f, -0.9f, 1.2f, 12, 3}, {1, 0, 0, 1, 3, 3}};
  for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE})
    for (const engine::Affine& map : maps) f.Copy(map, blend);
  const testing_support::SdlAllocations allocations;
  for (int round = 0; round < 3; ++round)
    for (const engine::Affine& map : maps) f.Copy(map, round == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
