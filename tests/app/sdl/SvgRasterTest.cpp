#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/sdl/SvgRaster.h"
#include "tests/support/RasterPixels.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::RasterCache;
using orchard::app::SvgPicture;

// The texture's pixels as a software renderer copies them, unblended.
// A picture with a transparent margin and soft edges: the pixels read back are those
// drawn, and so are what is known of them.
TEST(SvgRasterTest, ARasterReadBackFromTheDiskCacheIsTheRasterDrawn) {
  const testing_support::TempDir dir("svg-raster");
  const fs::path file = dir.path / "ring.svg";
  const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<circle cx="5" cy="5" r="3" fill="none" stroke="#3080c0" stroke-width="1.5"/></svg>)";
  std::ofstream(file) << text;
  constexpr int kSide = 200;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  RasterCache cache(dir.path / "cache");
  std::vector<orchard::app::Texture> textures;
  for (int run = 0; run < 2; ++run) {  // the first draws and stores it, the second reads it back
    const auto picture = SvgPicture::Load(file, "ring", nullptr, &cache);
    ASSERT_TRUE(picture);
    const auto texture = picture->Rasterise(renderer, {kSide, kSide});
    ASSERT_TRUE(texture && texture->Drawable());
    textures.push_back(*texture);
    cache.Flush();
    // Kept under the hash of the text and the placement, where the second run looks.
    EXPECT_TRUE(cache.Find({RasterCache::HashOf(text), text.size(), kSide, kSide, kSide, kSide, 0}));
  }
  EXPECT_EQ(testing_support::RasterPixels(textures[1]), testing_support::RasterPixels(textures[0]));
  EXPECT_FALSE(testing_support::RasterPixels(textures[0]).empty());
  EXPECT_FALSE(textures[1].opaque);
  EXPECT_EQ(textures[1].visible.x, textures[0].visible.x);
  EXPECT_EQ(textures[1].visible.w, textures[0].visible.w);
  EXPECT_GT(textures[0].visible.x, 0);
  for (const auto& texture : textures) orchard::app::ReleaseRaster(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// With a raster cache a text is parsed only when a raster must be drawn: one that does not
// parse is said then, once, and draws nothing (the picture is drawn as a plain rectangle).
TEST(SvgRasterTest, ATextThatDoesNotParseIsSaidOnceWhenFirstDrawnAndDrawsNothing) {
  const testing_support::TempDir dir("svg-raster");
  std::ofstream(dir.path / "torn.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" hei)";
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  RasterCache cache(dir.path / "cache");
  const auto picture = SvgPicture::Load(dir.path / "torn.svg", "torn", nullptr, &cache);
  ASSERT_TRUE(picture);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(picture->Rasterise(renderer, {100, 100}));
  EXPECT_FALSE(picture->Rasterise(renderer, {100, 100}));
  EXPECT_EQ(picture->TurnSymmetry(), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("orchard: picture \"torn\" cannot be read ("), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
