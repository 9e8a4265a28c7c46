#pragma once
// Asset pictures as textures of one SDL renderer, rasterised (app/sdl/SvgRaster.h) from
// <asset dir>/<name>.svg at the pixel size they are drawn at, and cached per picture
// and size.
//
// Sizing: a renderer that draws single frames (screenshots, benchmarks) rasterises every
// size exactly. A window rasterises exactly the first size a picture is drawn at (unless
// only that size's coarse raster, below, or one a little larger is on disk), and a size
// asked for in every frame for a fifth of a second, unless a raster it has is at most 2 %
// (or a pixel) larger (a board's frame easing back to its rest size draws from the rest
// size's raster); a size that keeps changing (a picture that grows, shrinks or spins) is served
// from a raster the picture has when one is near enough, else from the smallest coarse
// raster that still looks sharp (or one a little larger that is on disk), so an animation
// costs a few rasters rather than one per frame. Past a picture's first raster, a window
// makes at most one new raster a frame; another size waits a frame or two, drawn
// meanwhile from the nearest raster the picture has. With a disk cache, a spinning
// picture's turned steps are first made at a coarse side, unless its own is on disk.
//
// The cache is bounded by bytes: at the end of a frame, while the rasters take more than
// the budget, the least recently drawn go first (never one drawn in that frame). With a
// disk cache behind it, a raster that can be read back from there (a file read rather
// than a rasterisation) goes once no frame has drawn it for half a second, whatever its
// size (a fruit's pop, a size the window had while it opened). Without one, or for a
// part of a picture (never kept on disk), a large raster no frame has drawn for two seconds
// goes whatever the budget (a hint gone at the first touch, the scene before), any other
// after ten seconds (the turned steps of a burst at a size it swelled through). The memory
// of rasters gone unused goes back to the system once they add up to a megabyte.
//
// In a window with a disk cache, an opaque picture whose raster the disk holds (a
// background) can be drawn from tiles of it instead, each read back from there when a
// frame first draws it and gone as a raster read back goes: a part that stays hidden
// (under a board's panel) then takes no memory.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/sdl/SvgRaster.h"
#include "app/sdl/Texture.h"

namespace orchard::app {

class Pictures {
 public:
  enum class Sizing { Exact, Settled };

  // With a raster cache, rasters are read from disk where they can be (app/sdl/RasterCache.h).
  Pictures(SDL_Renderer* renderer, std::filesystem::path assetDirectory, Sizing sizing,
           RasterCache* diskCache = nullptr);
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // The picture at about width x height pixels; no texture when it has no readable file
  // (the first request for such a name writes one line on stderr).
  Texture Get(const std::string& name, int width, int height);
  // The picture turned counter-clockwise by about `degrees`, drawn upright: a raster of it
  // turned by the nearest of a few steps, sized to what the turned picture covers. Only a square
  // picture that a turn of a twelfth or a sixth of the circle leaves alike, so that a few
  // steps serve every angle; for any other, no texture (turn the picture while drawing).
  struct Turned {
    Texture texture;
    double degrees = 0;  // the turn the raster shows
    int side = 0;        // the picture's side on the raster, before the turn
  };
  Turned GetTurned(const std::string& name, int width, int height, double degrees);
  // Whether the picture has rasters turned by GetTurned: one that spins, which then serve
  // it upright too.
  bool DrawnTurned(const std::string& name);
  // Of the picture at width x height, only the part `part` (pixels from its top left),
  // rasterised alone: a background covering a screen of another shape, cut to the screen.
  Texture GetPart(const std::string& name, int width, int height, const SDL_Rect& part);
  // Whether the picture at width x height is drawn from tiles (above): a window's picture
  // with a disk cache, whose raster at that size is on disk and opaque (read from its
  // header: a later start does not read the whole raster for its first frame).
  bool Tiled(const std::string& name, int width, int height);
  static constexpr int kTileSide = 128;
  static constexpr int kLeastTileSide = kTileSide * 3 / 4, kMostTileSide = kTileSide * 5 / 4;
  // How one side of a picture is cut into tiles: the first `first` pixels long, each other
  // `side` (kTileSide, or near it so that whole tiles fill the part a panel hides).
  struct TileSpans {
    int first = kTileSide, side = kTileSide;
    int Start(int tile) const { return tile == 0 ? 0 : first + (tile - 1) * side; }
    int Count(int length) const;  // tiles over a side `length` long, the last cut short
    // The pixels of the tiles that lie wholly inside [from, from + length).
    int Covered(int from, int length) const;
    bool operator==(const TileSpans&) const = default;
  };
  struct TileGrid {
    TileSpans across, down;
    // The tile at column, row of a picture of width x height, in pixels from its top left.
    SDL_Rect Tile(int column, int row, int width, int height) const;
    // The pixels of its tiles that lie wholly inside `part` (pixels from the picture's top
    // left): those a panel hiding `part` keeps from being read.
    long HiddenPixels(const SDL_Rect& part) const;
    bool operator==(const TileGrid&) const = default;
  };
  // The grid of the tiles of a picture drawn tiled (at the size Tiled last asked), under a
  // panel that hides `hidden` of it (pixels from its top left; may be empty). Once a panel
  // has stayed (up to a few pixels) for kSettleFrames, the tiles are cut to fill what it hid
  // all that time, from its corner, when a tile's worth more pixels then lie in tiles
  // wholly under it, never read; the tiles cut before go. A panel that shrinks and creeps
  // back (at each turn of a board) keeps the grid: one resting inside what the grid was cut
  // for moves it only after kShrunkSettleFrames.
  TileGrid FitTiles(const std::string& name, const SDL_Rect& hidden);
  // Of the picture at width x height, the opaque tile at column, row of its grid (above); no
  // texture when the disk no longer holds its raster, and the picture is no longer drawn tiled.
  Texture GetTile(const std::string& name, int width, int height, int column, int row);
  // Ends a frame: keeps the cache within its budget.
  void EndFrame();
  std::size_t CachedBytes() const { return bytes_; }

  // Kept with a disk cache behind it too, where a raster dropped costs a file read rather
  // than a rasterisation: a smaller budget there frees no resident memory (a dropped
  // raster's pages stay in the heap for the next ones), and rasters in pages of their own
  // that go back at once cost turn-board frames over the 120 Hz budget as they are made.
  static constexpr std::size_t kBudgetBytes = 24u << 20;
  // A large raster (a background, a board's frame, a hint; larger than any raster of a
  // fruit's pop) goes once no frame has drawn it for this long.
  static constexpr std::size_t kLargeBytes = 3u << 19;
  static constexpr long kUnusedFrames = 120;
  static constexpr long kUnusedSmallFrames = 600;  // any other raster
  static constexpr long kUnusedOnDiskFrames = 30;  // a raster the disk cache holds
  static constexpr long kUnusedPassingFrames = 4;  // such a raster made for a passing size
  // The pages of rasters no frame draws go back to the system once this many bytes have gone.
  static constexpr std::size_t kReleaseBytes = 1u << 20;
  static constexpr long kSettleFrames = 12;
  static constexpr long kShrunkSettleFrames = 300;
  // Steps of a turned picture over the turn that leaves it alike: at 1080x1920 the tile
  // shadow's petals move by under 8 pixels a step, and its steps take 2 MB (twelve, 3).
  static constexpr int kStepsPerSymmetry = 8;
  // A raster drawn stretched to at most this much more than its size still looks sharp.
  static constexpr double kLeastCover = 0.8;
  // A raster drawn shrunk to no less than its size over this looks as sharp as one made
  // for that size.
  static constexpr double kMostShrink = 1.02;
  static constexpr int kLeastSymmetry = 6;
  // A picture at most this many pixels a side looks the same drawn from a raster near its
  // size (kLeastCover of it, or it kLeastCover of the raster).
  static constexpr int kSmallSide = 64;

  // The asset directory this process finds (app/AssetDirectory.h); empty when none.
  static std::filesystem::path DefaultDirectory();
  // The next coarse raster size at or above `pixels`: a quarter octave apart.
  static int CoarseSize(int pixels);
  // The raster size a passing size is drawn from: the smallest coarse size that covers
  // kLeastCover of it, so a pop to a large size costs as small a raster as looks sharp.
  static int PassingSize(int pixels);

 private:
  struct Source {
    std::unique_ptr<SvgPicture> picture;  // null: missing or unreadable
    std::uint32_t id = 0;
    std::string name;
    int rasters = 0;     // sizes in the cache
    int symmetry = 0;    // turns of the circle that leave it alike; 0 until asked turned
    int turnedSide = 0;  // the side of its turned rasters in a window
    struct {
      int width = 0, height = 0;
      std::optional<bool> tiled;  // unknown until the disk holds its raster
      TileGrid grid;
      SDL_Rect hidden{};     // the part a panel has hidden in every frame since it came to rest
      long hiddenSince = 0;  // the frame it came to rest
      SDL_Rect cutFor{};     // what the panel hid when the grid was cut
    } tiling;                // whether it is drawn tiled at the last size asked, and how
  };
  // A picture's raster size, packed in one integer so a look-up builds no string.
  using Key = std::uint64_t;
  static constexpr int kStepShift = 26;
  static constexpr Key kStepMask = 0x3fff;
  static constexpr int kSideShift = 13;
  static constexpr Key kSideMask = 0x1fff;
  static Key KeyOf(const Source& source, int width, int height, int step);  // step 0: upright
  struct Raster {
    Texture texture;
    Source* source = nullptr;
    std::size_t bytes = 0;
    long lastUsed = 0;
    bool onDisk = false;  // the disk cache can give it back
    SDL_Rect part{};      // a part's corner, and the size of the whole it is cut from
    // Made for a size a picture passes through (a pop), which comes back only with the next.
    bool passing = false;
  };
  struct Ask {  // a size asked for in every frame since `since`
    Key key;
    long since, last;
  };

  Source* Find(const std::string& name);
  // A raster of the picture, upright (step 0) or turned by step - 1 of its turn steps.
  Texture Rasterised(Source& source, int width, int height, int step);
  static RasterPlacement PlacementOf(const Source& source, int width, int height, int step);
  struct Size {
    int width, height;
  };
  static bool Stored(const Source& source, Size size, int step);
  Size PassingSizeOf(Size asked) const;
  // Of a coarse size and the few above it (drawn shrunk, they look as sharp), the first
  // whose raster the disk holds: reading one back costs a fraction of rasterising one, and
  // which coarse size a passing size is drawn from depends on which rasters happen to be
  // in memory, so a later start seldom asks for just those an earlier one stored.
  std::optional<Size> StoredFrom(const Source& source, Size coarse, int step) const;
  static constexpr int kLargerCoarseSteps = 2;
  // The size a window makes a picture's first raster (or a spinning one's first turned
  // steps) at: the size asked for when it is on disk, else its passing size (or one a
  // little larger) when that is, else `otherwise`. A picture first drawn in the middle of an
  // animation (a fruit growing in) asks for whatever size the frame caught, which a later
  // start asks for again only by chance, so it would rasterise it anew.
  Size FirstSize(const Source& source, Size asked, int step, Size otherwise) const;
  Texture Made(Source& source, Key key, const RasterPlacement& at);
  static constexpr int kPartStep = static_cast<int>(kStepMask);  // the step of a key of a part
  static constexpr int kFirstTileStep = 0x1000;                  // tile n's key has step kFirstTileStep + n
  static bool IsTile(Key key);
  // The upright raster of the picture closest to this size that covers at least
  // leastCover of it on each side, or null.
  Raster* Covering(const Source& source, int width, int height, double leastCover);
  static bool LooksAlike(const Raster& raster, int width, int height);
  static double StepDegrees(const Source& source, int step);
  // The side of the box that holds a square picture turned by any angle, in sides of the
  // picture, when a turn of 1/symmetry of the circle leaves it alike: it reaches no corner.
  static double TurnedReach(int symmetry);
  static constexpr int kMostSymmetry = 12;  // SvgPicture::TurnSymmetry's most
  // How many frames before this one this size has been asked for in every one of.
  long FramesAsked(Key key);
  // Whether this size has been asked for in every frame for a while.
  bool Settled(Key key);
  using RasterMap = std::unordered_map<Key, Raster>;
  // How many frames a raster may go undrawn before it goes.
  static long UnusedFrames(const Raster& raster);
  // Lets a raster go.
  void Drop(RasterMap::iterator raster);
  void Evict();

  SDL_Renderer* renderer_;
  std::filesystem::path directory_;
  Sizing sizing_;
  RasterCache* diskCache_;
  int maxSide_;
  long frame_ = 0;
  long newRasterFrame_ = -1;  // the last frame that made a raster past a picture's first
  std::map<std::string, Source, std::less<>> sources_;
  RasterMap rasters_;
  // Sizes served coarse, with room for more than a frame draws pictures.
  std::vector<Ask> asks_;
  static constexpr std::size_t kRoomForAsks = 256;
  std::vector<std::pair<long, Key>> evictable_;
  std::size_t bytes_ = 0;
  std::size_t expiredBytes_ = 0;  // since pages last went back to the system
  // The raster on disk that this frame's new tiles are cut from, and whose it is.
  std::optional<RasterPixels> tilesFrom_;
  Key tilesFromKey_ = 0;
};

}  // namespace orchard::app
