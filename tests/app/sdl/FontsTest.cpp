#include <gtest/gtest.h>

#include <memory>

#include "app/sdl/Fonts.h"
#include "tests/support/RasterPixels.h"
#include "tests/support/SdlAllocations.h"

namespace {

using orchard::app::Fonts;
using Align = engine::Text::Align;

// Fonts on a software renderer, whose streaming textures can be read back.
struct FontsFixture : ::testing::Test {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
      SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                         SDL_DestroyRenderer};
  Fonts fonts{renderer.get()};

  static Uint8 Alpha(const Fonts::Label& label, int x, int y) {
    const std::vector<Uint32> pixels = testing_support::RasterPixels(label.texture);
    return pixels.empty() ? 0 : static_cast<Uint8>(pixels[static_cast<std::size_t>(y * label.texture.width + x)] >> 24);
  }
  // The first and last columns with any coverage in rows [top, bottom); -1 when none.
  static std::pair<int, int> Covered(const Fonts::Label& label, int top, int bottom) {
    int first = -1, last = -1;
    for (int x = 0; x < label.texture.width; ++x) {
      for (int y = top; y < bottom; ++y) {
        if (Alpha(label, x, y) == 0) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    return {first, last};
  }
  void Forget() {  // past the time an undrawn label is kept
    for (long i = 0; i <= Fonts::kKeepFrames; ++i) fonts.EndFrame();
  }
};

// A word that would reach past the wrap width starts a line of its own, as a "\n" does;
// each line is aligned within the widest.
TEST_F(FontsFixture, WrapsAtTheWidthAndAlignsEachLine) {
  const Fonts::Label one = fonts.Get("wide wide", 40, false, Align::Left, 10000);
  ASSERT_TRUE(one.texture.Drawable());
  const Fonts::Label wrapped = fonts.Get("wide wide", 40, false, Align::Left, one.width - 1);
  const Fonts::Label broken = fonts.Get("wide\nwide", 40, false, Align::Left, 10000);
  EXPECT_LT(wrapped.width, one.width);
  EXPECT_GT(wrapped.height, one.height);
  EXPECT_EQ(wrapped.width, broken.width);
  EXPECT_EQ(wrapped.height, broken.height);
  // A word wider than the width keeps its line rather than being cut.
  const Fonts::Label narrow = fonts.Get("wide wide", 40, false, Align::Left, 1);
  EXPECT_EQ(narrow.width, wrapped.width);
  EXPECT_EQ(narrow.height, wrapped.height);

  const int lineBottom = one.height / 2;  // within the first line
  std::pair<int, int> placed[3];
  const Align aligns[3] = {Align::Left, Align::Center, Align::Right};
  for (int i = 0; i < 3; ++i) {
    const Fonts::Label label = fonts.Get("i\nwide", 40, false, aligns[i], 10000);
    placed[i] = Covered(label, 0, lineBottom);
    ASSERT_GE(placed[i].first, 0);
    if (aligns[i] == Align::Right) {
      EXPECT_GE(placed[i].second, label.width - label.width / 8);
    }
  }
  const int middle = (placed[1].first + placed[1].second) / 2;
  EXPECT_LT(placed[0].second, middle);
  EXPECT_LT(placed[1].second, placed[2].first);
  EXPECT_NEAR(middle, fonts.Get("i\nwide", 40, false, Align::Center, 10000).width / 2, 3);
}

}  // namespace
