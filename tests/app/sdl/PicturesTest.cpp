#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/sdl/Pictures.h"
#include "app/sdl/RasterCache.h"
#include "tests/support/RasterPixels.h"
#include "tests/support/TempDir.h"

namespace {

using orchard::app::Pictures;

// A software renderer and a folder with a square picture of a disc.
class PicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.path / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                            R"(<circle cx="5" cy="5" r="5" fill="red"/></svg>)";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // An opaque picture, drawn at 300 x 200 on the disk cache's rasters.
  static constexpr int kLawnWidth = 300, kLawnHeight = 200;
  void StoreLawn(Pictures& pictures, orchard::app::RasterCache& cache) {
    std::ofstream(dir_.path / "lawn.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20">)"
                                             R"(<rect width="30" height="20" fill="green"/></svg>)";
    EXPECT_TRUE(pictures.Get("lawn", kLawnWidth, kLawnHeight).opaque);
    pictures.EndFrame();
    cache.Flush();
  }

  const testing_support::TempDir dir_{"pictures"};  // of its own: the tests may run at once
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PicturesTest, ACacheOverItsBudgetDropsTheLeastRecentlyDrawnFirst) {
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Exact);
  constexpr int kSide = 1024;  // 4 MiB a raster
  const orchard::app::Texture first = pictures.Get("dot", kSide, kSide);
  pictures.EndFrame();
  for (int frame = 1; frame < 40; ++frame) {
    pictures.Get("dot", kSide, kSide);  // drawn in every frame: never dropped
    pictures.Get("dot", kSide + frame, kSide);
    pictures.EndFrame();
    EXPECT_LE(pictures.CachedBytes(), Pictures::kBudgetBytes);
  }
  EXPECT_EQ(testing_support::RasterStorage(pictures.Get("dot", kSide, kSide)), testing_support::RasterStorage(first));
}

TEST_F(PicturesTest, ARasterNoFrameHasDrawnForAWhileGoesThoughTheBudgetHasRoomALargeOneSooner) {
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Exact);
  constexpr std::size_t kLarge = 700 * 700 * 4, kSmall = 32 * 32 * 4, kTiny = 16 * 16 * 4;
  static_assert(kLarge >= Pictures::kLargeBytes && kSmall < Pictures::kLargeBytes);
  pictures.Get("dot", 700, 700);  // a size the window had while it opened
  pictures.Get("dot", 16, 16);    // a small one stays longer
  pictures.EndFrame();
  for (long frame = 1; frame <= Pictures::kUnusedFrames; ++frame) {
    pictures.Get("dot", 32, 32);
    pictures.EndFrame();
    EXPECT_EQ(pictures.CachedBytes(), kTiny + kSmall + (frame < Pictures::kUnusedFrames ? kLarge : 0)) << frame;
  }
  for (long frame = Pictures::kUnusedFrames + 1; frame <= Pictures::kUnusedSmallFrames; ++frame) {
    pictures.Get("dot", 32, 32);
    pictures.EndFrame();
  }
  EXPECT_EQ(pictures.CachedBytes(), kSmall);  // the small one no frame drew has gone too, later
}

// With a disk cache behind it, a raster the disk holds costs a file read to get back, so it
// goes soon whatever its size; a part of a picture (never kept there) stays as long as without.
TEST_F(PicturesTest, WithADiskCacheARasterItCanReadBackGoesSoonWhateverItsSize) {
  orchard::app::RasterCache cache(dir_.path / "rasters");
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Exact, &cache);
  constexpr std::size_t kOnDisk = 100 * 100 * 4, kPart = 50 * 50 * 4;
  static_assert(kOnDisk < Pictures::kLargeBytes);
  pictures.Get("dot", 100, 100);
  pictures.GetPart("dot", 200, 200, {10, 10, 50, 50});
  pictures.EndFrame();
  for (long frame = 1; frame <= Pictures::kUnusedOnDiskFrames; ++frame) {
    pictures.EndFrame();
    EXPECT_EQ(pictures.CachedBytes(), kPart + (frame < Pictures::kUnusedOnDiskFrames ? kOnDisk : 0)) << frame;
  }
  EXPECT_EQ(pictures.Get("dot", 100, 100).width, 100);  // read back
}

// A raster made for a size a pop passes through is not asked again before the next pop:
// read back from disk then, it goes a few frames after the last that drew it.
TEST_F(PicturesTest, WithADiskCacheAPopsRasterGoesSoonAfterThePop) {
  orchard::app::RasterCache cache(dir_.path / "rasters");
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled, &cache);
  const std::size_t rest = 100 * 100 * 4;
  pictures.Get("dot", 100, 100);
  pictures.EndFrame();
  const orchard::app::Texture pop = pictures.Get("dot", 300, 300);
  ASSERT_EQ(pop.width, Pictures::PassingSize(300));
  const std::size_t popBytes = std::size_t(pop.width) * pop.height * 4;
  pictures.EndFrame();
  for (long frame = 1; frame <= Pictures::kUnusedPassingFrames; ++frame) {
    pictures.Get("dot", 100, 100);
    pictures.EndFrame();
    EXPECT_EQ(pictures.CachedBytes(), rest + (frame < Pictures::kUnusedPassingFrames ? popBytes : 0)) << frame;
  }
}

// A window with a disk cache draws an opaque picture whose raster is on disk from tiles
// read back from there, each kept while frames draw it: a part no frame draws takes no
// memory. Once the disk no longer holds the raster, the picture is drawn whole again.
TEST_F(PicturesTest, AWindowDrawsAnOpaquePictureOnDiskFromTilesAndKeepsOnlyThoseDrawn) {
  orchard::app::RasterCache cache(dir_.path / "rasters");
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled, &cache);
  constexpr int kWidth = kLawnWidth, kHeight = kLawnHeight, kSide = Pictures::kTileSide;
  EXPECT_FALSE(pictures.Get("dot", 100, 100).opaque);
  StoreLawn(pictures, cache);
  EXPECT_TRUE(pictures.Tiled("lawn", kWidth, kHeight));
  EXPECT_FALSE(pictures.Tiled("lawn", kWidth + 1, kHeight));  // no raster of that size
  EXPECT_FALSE(pictures.Tiled("dot", 100, 100));              // not opaque
  const struct {
    int column, row, width, height;
  } tiles[] = {{0, 0, kSide, kSide}, {2, 1, kWidth - 2 * kSide, kHeight - kSide}};
  for (const auto& tile : tiles) {
    const orchard::app::Texture texture = pictures.GetTile("lawn", kWidth, kHeight, tile.column, tile.row);
    EXPECT_TRUE(texture.Drawable() && texture.opaque);
    EXPECT_EQ(texture.width, tile.width);
    EXPECT_EQ(texture.height, tile.height);
  }
  for (long frame = 0; frame <= Pictures::kUnusedOnDiskFrames; ++frame) {
    pictures.EndFrame();
    pictures.GetTile("lawn", kWidth, kHeight, 0, 0);
  }
  EXPECT_EQ(pictures.CachedBytes(), std::size_t{kSide} * kSide * 4);  // the whole and the other tile have gone
  std::filesystem::remove_all(dir_.path / "rasters");
  EXPECT_EQ(pictures.GetTile("lawn", kWidth, kHeight, 1, 0).texture, nullptr);
  EXPECT_FALSE(pictures.Tiled("lawn", kWidth, kHeight));
}

// A panel's hidden part that stays sets where the tiles are cut: from its corner, their
// sides chosen so whole tiles fill it. One that shrinks at a turn and creeps back keeps
// the grid, even resting on the way for a while; when the grid moves, the tiles cut
// before go.
TEST_F(PicturesTest, TilesLineUpWithTheCornerOfAPanelThatStays) {
  orchard::app::RasterCache cache(dir_.path / "rasters");
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled, &cache);
  constexpr int kWidth = kLawnWidth, kHeight = kLawnHeight, kSide = Pictures::kTileSide;
  StoreLawn(pictures, cache);
  ASSERT_TRUE(pictures.Tiled("lawn", kWidth, kHeight));
  const auto hiddenFor = [&](const SDL_Rect& hidden, long frames) {
    Pictures::TileGrid grid;
    for (long frame = 0; frame < frames; ++frame) {
      grid = pictures.FitTiles("lawn", hidden);
      pictures.GetTile("lawn", kWidth, kHeight, 0, 0);
      pictures.EndFrame();
    }
    return grid;
  };
  EXPECT_EQ(hiddenFor({}, Pictures::kSettleFrames + 1), Pictures::TileGrid{});
  EXPECT_EQ(pictures.CachedBytes(), std::size_t{kSide} * kSide * 4);
  const SDL_Rect rest{40, 10, 200, 150};
  EXPECT_EQ(hiddenFor(rest, Pictures::kSettleFrames), Pictures::TileGrid{});  // not for long enough
  const Pictures::TileGrid fitted = hiddenFor(rest, 1);
  EXPECT_EQ(fitted, (Pictures::TileGrid{{40, 100}, {10, 150}}));  // two tiles across it, one down
  EXPECT_EQ(pictures.CachedBytes(), std::size_t{40} * 10 * 4);    // only the new grid's first tile
  const struct {
    int column, row;
    SDL_Rect tile;
  } tiles[] = {
      {0, 0, {0, 0, 40, 10}}, {1, 1, {40, 10, 100, 150}}, {2, 2, {140, 160, 100, 40}}, {3, 0, {240, 0, 60, 10}}};
  EXPECT_EQ(fitted.across.Count(kWidth), 4);
  EXPECT_EQ(fitted.down.Count(kHeight), 3);
  EXPECT_EQ(fitted.HiddenPixels(rest), 200 * 150);
  for (const auto& t : tiles) {
    const SDL_Rect tile = fitted.Tile(t.column, t.row, kWidth, kHeight);
    EXPECT_TRUE(SDL_RectEquals(&tile, &t.tile)) << t.column << "," << t.row;
    const orchard::app::Texture texture = pictures.GetTile("lawn", kWidth, kHeight, t.column, t.row);
    EXPECT_EQ(texture.width, t.tile.w);
    EXPECT_EQ(texture.height, t.tile.h);
  }
  const SDL_Texture* corner = pictures.GetTile("lawn", kWidth, kHeight, 0, 0).texture;
  for (int shrunk = 30; shrunk > 0; --shrunk)
    EXPECT_EQ(hiddenFor({40 + shrunk, 10 + shrunk, 200 - 2 * shrunk, 150 - 2 * shrunk}, 1), fitted);
  EXPECT_EQ(hiddenFor(rest, Pictures::kSettleFrames + 1), fitted);
  EXPECT_EQ(pictures.GetTile("lawn", kWidth, kHeight, 0, 0).texture, corner);  // not cut again
  // Another part at rest: the tiles move when more pixels then lie under it.
  EXPECT_EQ(hiddenFor({40, 10, 100, 150}, Pictures::kSettleFrames + 1), fitted);  // one tile of the grid
  EXPECT_EQ(hiddenFor({100, 50, 200, 150}, Pictures::kSettleFrames + 1), (Pictures::TileGrid{{100, 100}, {50, 150}}));
  EXPECT_EQ(pictures.CachedBytes(), std::size_t{100} * 50 * 4);
  // A panel that moves by a pixel either way: the tiles come to fill what it hides in every
  // frame (inside what they were cut for, once it has rested there for long).
  for (long frame = 0; frame <= Pictures::kSettleFrames; ++frame) hiddenFor(rest, 1);
  Pictures::TileGrid jittered;
  for (long frame = 0; frame <= Pictures::kShrunkSettleFrames; ++frame)
    jittered = hiddenFor(frame % 2 ? rest : SDL_Rect{41, 11, 198, 148}, 1);
  EXPECT_EQ(jittered, (Pictures::TileGrid{{41, 99}, {11, 148}}));
  // One that rests shrunk and eases back in steps keeps its grid, until it rests shrunk for long.
  const SDL_Texture* jitteredCorner = pictures.GetTile("lawn", kWidth, kHeight, 0, 0).texture;
  for (int shrunk = 30; shrunk > 0; shrunk -= 10)
    EXPECT_EQ(hiddenFor({41 + shrunk, 11 + shrunk, 198 - 2 * shrunk, 148 - 2 * shrunk}, Pictures::kSettleFrames + 1),
              jittered);
  EXPECT_EQ(pictures.GetTile("lawn", kWidth, kHeight, 0, 0).texture, jitteredCorner);
  EXPECT_EQ(hiddenFor({61, 31, 158, 108}, Pictures::kShrunkSettleFrames + 1),
            (Pictures::TileGrid{{61, 158}, {31, 108}}));
}

// A later start of a window first draws a picture caught in the middle of an animation
// from the coarse raster an earlier start stored (its passing size's, or one a step
// larger), not from a new raster of the size that frame caught; a size with a raster of
// its own on disk, or none near, is drawn exactly.
TEST_F(PicturesTest, AWindowFirstDrawsAPictureFromACoarseRasterOnDiskRatherThanRasteriseIt) {
  orchard::app::RasterCache cache(dir_.path / "rasters");
  const int aStepAbove = Pictures::CoarseSize(Pictures::PassingSize(300) + 1);
  {
    Pictures earlier(renderer_, dir_.path, Pictures::Sizing::Exact, &cache);
    for (const int side : {Pictures::PassingSize(210), aStepAbove, 150}) earlier.Get("dot", side, side);
  }
  cache.Flush();
  const struct {
    int asked, drawn;
  } cases[] = {{210, Pictures::PassingSize(210)}, {300, aStepAbove}, {150, 150}, {90, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    Pictures later(renderer_, dir_.path, Pictures::Sizing::Settled, &cache);
    EXPECT_EQ(later.Get("dot", c.asked, c.asked).width, c.drawn);
  }
}

// A window rasters the first size exactly; a passing size is drawn from that raster when
// it is near enough (here smaller), else from a coarse raster, until it stays.
TEST_F(PicturesTest, AWindowServesPassingSizesFromRastersItHasAndRastersASizeThatStays) {
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled);
  EXPECT_EQ(pictures.Get("dot", 100, 100).width, 100);
  pictures.EndFrame();
  EXPECT_EQ(pictures.Get("dot", 70, 70).width, 100);
  pictures.EndFrame();
  for (int frame = 0; frame < Pictures::kSettleFrames; ++frame) {
    EXPECT_EQ(pictures.Get("dot", 200, 200).width, Pictures::PassingSize(200)) << frame;
    pictures.EndFrame();
  }
  EXPECT_EQ(pictures.Get("dot", 200, 200).width, 200);
  pictures.EndFrame();
  // A size a little under the raster (a frame easing back to its rest), or a pixel under a
  // small one, is drawn from it however long it stays; one further under gets a raster of
  // its own once it stays.
  for (const auto& [size, drawnFrom] :
       {std::pair{197, 200}, std::pair{190, 190}, std::pair{26, 26}, std::pair{25, 26}}) {
    SCOPED_TRACE(size);
    for (int frame = 0; frame <= Pictures::kSettleFrames; ++frame) {
      pictures.Get("dot", size, size);
      pictures.EndFrame();
    }
    EXPECT_EQ(pictures.Get("dot", size, size).width, drawnFrom);
    pictures.EndFrame();
  }
}

// Two pops starting in one frame: the second picture's new size waits a frame, drawn
// meanwhile from the raster it has, so no frame rasterises both.
TEST_F(PicturesTest, AWindowMakesOneNewRasterAFramePastAPicturesFirst) {
  std::filesystem::copy_file(dir_.path / "dot.svg", dir_.path / "spot.svg");
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled);
  pictures.Get("dot", 100, 100);
  pictures.Get("spot", 100, 100);  // a first raster is always made at once
  pictures.EndFrame();
  EXPECT_EQ(pictures.Get("dot", 300, 300).width, Pictures::PassingSize(300));
  EXPECT_EQ(pictures.Get("spot", 300, 300).width, 100);
  pictures.EndFrame();
  EXPECT_EQ(pictures.Get("dot", 300, 300).width, Pictures::PassingSize(300));
  EXPECT_EQ(pictures.Get("spot", 300, 300).width, Pictures::PassingSize(300));
}

// A spinning picture is drawn from a few turned rasters when turning it by a step of its
// symmetry leaves it alike (a disc); any other is turned while drawing (no raster).
TEST_F(PicturesTest, OnlyASymmetricPictureHasTurnedRastersOneForEveryAngleNearAStep) {
  std::ofstream(dir_.path / "flag.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                           R"(<rect width="5" height="3" fill="blue"/></svg>)";
  Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled);
  EXPECT_EQ(pictures.Get("flag", 40, 40).width, 40);
  EXPECT_FALSE(pictures.GetTurned("flag", 40, 40, 33).texture.Drawable());
  const Pictures::Turned a = pictures.GetTurned("dot", 40, 40, 45);
  ASSERT_TRUE(a.texture.Drawable());
  EXPECT_EQ(a.side, 40);
  EXPECT_NEAR(a.degrees, 15, 0.01);  // a disc turned 45 degrees looks turned 15: a step of a twelfth
  EXPECT_EQ(a.texture.width, a.texture.height);
  // Its box holds the turned disc whole, but not the turned square's transparent corners
  // (49 pixels across at 15 degrees).
  EXPECT_GT(a.texture.width, 40);
  EXPECT_LT(a.texture.width, 49);
  const SDL_Rect seen = a.texture.visible;
  EXPECT_TRUE(seen.x > 0 && seen.y > 0 && seen.x + seen.w < a.texture.width && seen.y + seen.h < a.texture.height)
      << seen.x << "," << seen.y << " " << seen.w << "x" << seen.h << " of " << a.texture.width;
  EXPECT_EQ(testing_support::RasterStorage(pictures.GetTurned("dot", 40, 40, 45 + 360).texture),
            testing_support::RasterStorage(a.texture));
  EXPECT_EQ(testing_support::RasterStorage(pictures.GetTurned("dot", 40, 40, -345).texture),
            testing_support::RasterStorage(a.texture));
}

// With a disk cache, a spinning picture's turned steps are first made at a coarse side,
// which a later start that catches the picture at another side of the same bucket finds
// on disk; the side each start caught is chance.
TEST_F(PicturesTest, WithADiskCacheASpinningPictureFirstTurnsAtACoarseSideEveryStartFinds) {
  orchard::app::RasterCache cache(dir_.path / "rasters");
  int sides[2] = {};
  for (int start = 0; start < 2; ++start) {
    Pictures pictures(renderer_, dir_.path, Pictures::Sizing::Settled, &cache);
    sides[start] = pictures.GetTurned("dot", 41 + start, 41 + start, 45).side;
    cache.Flush();
  }
  EXPECT_EQ(Pictures::PassingSize(42), Pictures::PassingSize(41));
  EXPECT_EQ(sides[0], Pictures::PassingSize(41));
  EXPECT_EQ(sides[1], sides[0]);
}

}  // namespace
