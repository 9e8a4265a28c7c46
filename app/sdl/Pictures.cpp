#include "app/sdl/Pictures.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "app/AssetDirectory.h"
#include "app/sdl/RasterCache.h"

namespace orchard::app {

namespace {

constexpr int kLargestSide = 4096;

}  // namespace

Pictures::Pictures(SDL_Renderer* renderer, std::filesystem::path assetDirectory, Sizing sizing, RasterCache* diskCache)
    : renderer_(renderer),
      directory_(std::move(assetDirectory)),
      sizing_(sizing),
      diskCache_(diskCache),
      maxSide_(kLargestSide) {
  asks_.reserve(kRoomForAsks);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) maxSide_ = std::min(maxSide_, info.max_texture_width);
    if (info.max_texture_height > 0) maxSide_ = std::min(maxSide_, info.max_texture_height);
  }
}

Pictures::~Pictures() {
  for (auto& [key, raster] : rasters_) ReleaseRaster(raster.texture);
}

std::filesystem::path Pictures::DefaultDirectory() { return FindAssetDirectory().found.value_or(""); }

int Pictures::CoarseSize(int pixels) {
  if (pixels <= 16) return std::max(1, (pixels + 3) / 4 * 4);
  const int step = static_cast<int>(std::bit_floor(static_cast<unsigned>(pixels))) / 4;
  return (pixels + step - 1) / step * step;
}

int Pictures::PassingSize(int pixels) { return CoarseSize(static_cast<int>(std::ceil(pixels * kLeastCover - 1e-9))); }

Pictures::Key Pictures::KeyOf(const Source& source, int width, int height, int step) {
  return static_cast<Key>(source.id) << 40 | static_cast<Key>(step) << kStepShift |
         static_cast<Key>(width) << kSideShift | static_cast<Key>(height);
}

Pictures::Source* Pictures::Find(const std::string& name) {
  if (auto it = sources_.find(name); it != sources_.end()) return &it->second;
  std::string whyNot;
  auto picture = SvgPicture::Load(directory_ / (name + ".svg"), name, &whyNot, diskCache_);
  if (!picture) SvgPicture::SayUnreadable(name, whyNot);
  Source& source = sources_[name];
  source.picture = std::move(picture);
  source.id = static_cast<std::uint32_t>(sources_.size());
  source.name = name;
  return &source;
}

RasterPlacement Pictures::PlacementOf(const Source& source, int width, int height, int step) {
  RasterPlacement at{width, height};
  if (step > 0) {
    // Turned clockwise on screen, as the game's counter-clockwise turn looks with y down.
    at.radians = -StepDegrees(source, step - 1) * std::numbers::pi / 180;
    const double c = std::abs(std::cos(at.radians)), s = std::abs(std::sin(at.radians));
    at.boxWidth = static_cast<int>(std::ceil(width * c + height * s - 0.01));
    at.boxHeight = static_cast<int>(std::ceil(width * s + height * c - 0.01));
    // A picture that so few steps serve reaches no corner of its square: past its reach
    // the turned square's box holds only transparent pixels. Cut to the same parity, so
    // the pixels kept stay where they were.
    const int reach = static_cast<int>(std::ceil(width * TurnedReach(source.symmetry))) + 2;
    if (reach < at.boxWidth) at.boxWidth = at.boxHeight = reach + (at.boxWidth - reach) % 2;
  }
  return at;
}

bool Pictures::Stored(const Source& source, Size size, int step) {
  return source.picture->Stored(PlacementOf(source, size.width, size.height, step));
}

Pictures::Size Pictures::PassingSizeOf(Size asked) const {
  return {std::min(PassingSize(asked.width), maxSide_), std::min(PassingSize(asked.height), maxSide_)};
}

std::optional<Pictures::Size> Pictures::StoredFrom(const Source& source, Size coarse, int step) const {
  for (int larger = 0; larger <= kLargerCoarseSteps; ++larger) {
    if (Stored(source, coarse, step)) return coarse;
    coarse = {std::min(CoarseSize(coarse.width + 1), maxSide_), std::min(CoarseSize(coarse.height + 1), maxSide_)};
  }
  return std::nullopt;
}

Pictures::Size Pictures::FirstSize(const Source& source, Size asked, int step, Size otherwise) const {
  if (Stored(source, asked, step)) return asked;
  return StoredFrom(source, PassingSizeOf(asked), step).value_or(otherwise);
}

Texture Pictures::Rasterised(Source& source, int width, int height, int step) {
  const Key key = KeyOf(source, width, height, step);
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  const RasterPlacement at = PlacementOf(source, width, height, step);
  // While the drawing loads (the first raster a window does not find on disk), a picture
  // that has an upright raster shows it, drawn scaled, rather than have the frame wait. The
  // loading starts once the size is still asked for a frame later: one that a frame caught
  // once (a step of a pop) may never be drawn, and would map the drawing's libraries for
  // it. For a small picture that has a raster near its size, it never starts: scaled, that
  // raster looks the same, and such a picture stays at sizes of its own (a particle flies at
  // one), which a later start seldom finds on disk.
  if (step == 0 && sizing_ == Sizing::Settled && !source.picture->RasterisesAtOnce(at, false))
    if (Raster* near = Covering(source, width, height, 0);
        near && !source.picture->RasterisesAtOnce(at, FramesAsked(key) > 0 && !LooksAlike(*near, width, height))) {
      near->lastUsed = frame_;
      return near->texture;
    }
  return Made(source, key, at);
}

bool Pictures::LooksAlike(const Raster& raster, int width, int height) {
  const auto near = [](int side, int asked) { return side >= asked * kLeastCover && side * kLeastCover <= asked; };
  return std::max(width, height) <= kSmallSide && near(raster.texture.width, width) &&
         near(raster.texture.height, height);
}

double Pictures::TurnedReach(int symmetry) {
  // The turns that leave the picture alike, a quarter turn over (the square's own period);
  // fewer than it has only make the reach longer.
  const int turns = std::clamp(symmetry, 1, kMostSymmetry);
  std::array<double, kMostSymmetry + 1> angles{};
  for (int k = 0; k < turns; ++k) angles[k] = std::fmod(k * 360.0 / turns, 90);
  std::sort(angles.begin(), angles.begin() + turns);
  angles[turns] = angles[0] + 90;
  double gap = 0;
  for (int k = 0; k < turns; ++k) gap = std::max(gap, angles[k + 1] - angles[k]);
  // So each point has a copy within half the largest gap of an axis, where the upright
  // square holds it: no farther from the centre than half the side over cos of that angle.
  return 1 / std::cos(gap / 2 * std::numbers::pi / 180);
}

Texture Pictures::Made(Source& source, Key key, const RasterPlacement& at) {
  const std::optional<Texture> texture = source.picture->Rasterise(renderer_, at);
  if (!texture) return {};  // out of memory: the rectangle is drawn plain this frame
  const std::size_t bytes = RasterBytes(*texture);
  rasters_.insert_or_assign(
      key,
      Raster{*texture, &source, bytes, frame_, source.picture->KeptOnDisk(at), {at.left, at.top, at.width, at.height}});
  bytes_ += bytes;
  ++source.rasters;
  return *texture;
}

bool Pictures::IsTile(Key key) {
  const Key step = key >> kStepShift & kStepMask;
  return step >= kFirstTileStep && step != kPartStep;
}

bool Pictures::Tiled(const std::string& name, int width, int height) {
  if (sizing_ != Sizing::Settled || width > maxSide_ || height > maxSide_) return false;
  Source* source = Find(name);
  if (!source->picture) return false;
  auto& tiling = source->tiling;
  if (tiling.width != width || tiling.height != height) {
    tiling = {};
    tiling.width = width;
    tiling.height = height;
  }
  if (tiling.tiled) return *tiling.tiled;
  tiling.tiled = source->picture->StoredOpacity({width, height});
  // From now on its tiles are drawn: its whole raster (a first start's) goes at once.
  if (tiling.tiled.value_or(false))
    if (auto whole = rasters_.find(KeyOf(*source, width, height, 0)); whole != rasters_.end()) Drop(whole);
  return tiling.tiled.value_or(false);
}

int Pictures::TileSpans::Count(int length) const { return 1 + std::max(0, (length - first + side - 1) / side); }

int Pictures::TileSpans::Covered(int from, int length) const {
  const int end = from + length;
  if (from <= 0) return first <= end ? first + (end - first) / side * side : 0;
  const int start = first + (from - first + side - 1) / side * side;
  return start < end ? (end - start) / side * side : 0;
}

SDL_Rect Pictures::TileGrid::Tile(int column, int row, int width, int height) const {
  const int left = across.Start(column), top = down.Start(row);
  return {left, top, std::min(width, across.Start(column + 1)) - left, std::min(height, down.Start(row + 1)) - top};
}

long Pictures::TileGrid::HiddenPixels(const SDL_Rect& part) const {
  return static_cast<long>(across.Covered(part.x, part.w)) * down.Covered(part.y, part.h);
}

namespace {

// Tiles of about kTileSide whose whole ones fill [from, from + length), from its start.
Pictures::TileSpans SpansFilling(int from, int length) {
  const int count = std::max(1, static_cast<int>(std::lround(static_cast<double>(length) / Pictures::kTileSide)));
  int side = length / count;
  if (side < Pictures::kLeastTileSide || side > Pictures::kMostTileSide) side = Pictures::kTileSide;
  return {(from % side + side - 1) % side + 1, side};
}

// Whether each edge of `a` lies within `pixels` of the same edge of `b`.
bool EdgesNear(const SDL_Rect& a, const SDL_Rect& b, int pixels) {
  return std::abs(a.x - b.x) <= pixels && std::abs(a.y - b.y) <= pixels && std::abs(a.x + a.w - b.x - b.w) <= pixels &&
         std::abs(a.y + a.h - b.y - b.h) <= pixels;
}

}  // namespace

Pictures::TileGrid Pictures::FitTiles(const std::string& name, const SDL_Rect& hidden) {
  // A panel at rest may still move by a pixel or two (rounding, a slow creep).
  constexpr int kJitter = 4;
  Source* source = Find(name);
  auto& tiling = source->tiling;
  if (hidden.w <= 0 || hidden.h <= 0) {
    tiling.hidden = {};
    return tiling.grid;
  }
  // What it hides for good is what it hid in every frame since it came to rest.
  SDL_Rect kept;
  if (EdgesNear(hidden, tiling.hidden, kJitter) && SDL_IntersectRect(&hidden, &tiling.hidden, &kept)) {
    tiling.hidden = kept;
  } else {
    tiling.hidden = hidden;
    tiling.hiddenSince = frame_;
  }
  if (frame_ - tiling.hiddenSince < kSettleFrames) return tiling.grid;
  // A panel resting inside what the grid was cut for (a board's, shrunk at a turn and easing
  // back in steps) keeps it for a while: a grid cut at each step would read every tile again.
  SDL_Rect within;
  if (SDL_IntersectRect(&tiling.hidden, &tiling.cutFor, &within) && SDL_RectEquals(&within, &tiling.hidden) &&
      frame_ - tiling.hiddenSince < kShrunkSettleFrames)
    return tiling.grid;
  const TileGrid grid{SpansFilling(tiling.hidden.x, tiling.hidden.w), SpansFilling(tiling.hidden.y, tiling.hidden.h)};
  // Moved only for a tile's worth more under it: every move cuts every tile again.
  if (grid.HiddenPixels(tiling.hidden) < tiling.grid.HiddenPixels(tiling.hidden) + kTileSide * kTileSide)
    return tiling.grid;
  tiling.grid = grid;
  tiling.cutFor = tiling.hidden;
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    const auto raster = it++;
    if (raster->second.source == source && IsTile(raster->first)) Drop(raster);
  }
  return grid;
}

Texture Pictures::GetTile(const std::string& name, int width, int height, int column, int row) {
  // Every tile of a raster of the largest size has a key of its own, whatever its grid.
  static_assert(kFirstTileStep + (kLargestSide / kLeastTileSide + 2) * (kLargestSide / kLeastTileSide + 2) < kPartStep);
  if (width > maxSide_ || height > maxSide_) return {};
  Source* source = Find(name);
  const TileGrid& grid = source->tiling.grid;
  const Key key = KeyOf(*source, width, height, kFirstTileStep + row * grid.across.Count(width) + column);
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // The tiles a frame first draws (a panel shrinking off them) are cut from one read.
  const Key whole = KeyOf(*source, width, height, 0);
  if (!tilesFrom_ || tilesFromKey_ != whole) {
    tilesFrom_ = source->picture->StoredPixels({width, height});
    tilesFromKey_ = whole;
  }
  if (!tilesFrom_ || !tilesFrom_->opaque) {
    source->tiling.tiled.reset();  // asked again once the whole is stored anew
    return {};
  }
  const SDL_Rect tile = grid.Tile(column, row, width, height);
  const Texture texture = MakeRaster(renderer_, tile.w, tile.h, true);
  if (!texture.Drawable()) return {};
  FillRaster(texture, tilesFrom_->data + tile.y * tilesFrom_->stride + tile.x * 4, tilesFrom_->stride);
  const std::size_t bytes = RasterBytes(texture);
  rasters_.insert_or_assign(key, Raster{texture, source, bytes, frame_, true, tile});
  bytes_ += bytes;
  return texture;
}

Texture Pictures::GetPart(const std::string& name, int width, int height, const SDL_Rect& part) {
  Source* source = Find(name);
  if (!source->picture || part.w < 1 || part.h < 1 || part.w > maxSide_ || part.h > maxSide_) return {};
  const Key key = KeyOf(*source, part.w, part.h, kPartStep);
  const SDL_Rect whole{part.x, part.y, width, height};
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    const SDL_Rect& held = it->second.part;
    if (held.x == whole.x && held.y == whole.y && held.w == whole.w && held.h == whole.h) {
      it->second.lastUsed = frame_;
      return it->second.texture;
    }
    Drop(it);  // one part of a picture at a time: a screen has one background
  }
  RasterPlacement at{width, height};
  at.boxWidth = part.w;
  at.boxHeight = part.h;
  at.left = part.x;
  at.top = part.y;
  return Made(*source, key, at);
}

Pictures::Raster* Pictures::Covering(const Source& source, int width, int height, double leastCover) {
  Raster* nearest = nullptr;
  int nearestGap = 0;
  for (auto& [key, raster] : rasters_) {
    if (raster.source != &source || (key >> kStepShift & kStepMask) != 0) continue;
    if (raster.texture.width < width * leastCover || raster.texture.height < height * leastCover) continue;
    const int gap = std::abs(raster.texture.width - width) + std::abs(raster.texture.height - height);
    if (!nearest || gap < nearestGap) {
      nearest = &raster;
      nearestGap = gap;
    }
  }
  return nearest;
}

long Pictures::FramesAsked(Key key) {
  auto ask = std::find_if(asks_.begin(), asks_.end(), [key](const Ask& a) { return a.key == key; });
  if (ask == asks_.end()) {
    asks_.push_back({key, frame_, frame_});
    return 0;
  }
  ask->last = frame_;
  return frame_ - ask->since;
}

bool Pictures::Settled(Key key) { return FramesAsked(key) >= kSettleFrames; }

Texture Pictures::Get(const std::string& name, int width, int height) {
  Source* source = Find(name);
  if (!source->picture) return {};
  width = std::clamp(width, 1, maxSide_);
  height = std::clamp(height, 1, maxSide_);
  const Key key = KeyOf(*source, width, height, 0);
  if (sizing_ == Sizing::Exact || rasters_.count(key)) return Rasterised(*source, width, height, 0);
  if (source->rasters == 0) {
    const Size first = FirstSize(*source, {width, height}, 0, {width, height});
    return Rasterised(*source, first.width, first.height, 0);
  }
  // A size a little under a raster the picture has (a board's frame easing back to its rest
  // size), or a pixel under (a small picture moving at one size rounds a pixel either way),
  // is drawn from that raster, settled or not: a new raster of a board's size costs
  // megabytes, and a long frame when it is not on disk.
  const auto closeAbove = [](int raster, int size) { return raster <= std::max(size * kMostShrink, size + 1.0); };
  if (Raster* close = Covering(*source, width, height, 1);
      close && closeAbove(close->texture.width, width) && closeAbove(close->texture.height, height)) {
    close->lastUsed = frame_;
    return close->texture;
  }
  // A passing size (a pulse, a pop, a grow-in) is drawn from a raster it has when that one
  // is near enough, bigger or a little smaller; else from a new raster of a coarse size.
  Raster* near = Covering(*source, width, height, kLeastCover);
  // One new raster a frame past a picture's first: the rest wait for a later frame, drawn
  // meanwhile from the nearest raster the picture has, so pops starting together or tiles
  // settling together cost no long frame.
  const bool rasterDue = newRasterFrame_ != frame_;
  if (Settled(key) && (rasterDue || !near)) {
    newRasterFrame_ = frame_;
    return Rasterised(*source, width, height, 0);
  }
  if (!near && !rasterDue) near = Covering(*source, width, height, 0);
  if (near) {
    near->lastUsed = frame_;
    return near->texture;
  }
  newRasterFrame_ = frame_;
  const Size coarse = PassingSizeOf({width, height});
  const Size made = StoredFrom(*source, coarse, 0).value_or(coarse);
  const Texture texture = Rasterised(*source, made.width, made.height, 0);
  if (auto it = rasters_.find(KeyOf(*source, made.width, made.height, 0)); it != rasters_.end())
    it->second.passing = true;
  return texture;
}

double Pictures::StepDegrees(const Source& source, int step) {
  return step * 360.0 / (source.symmetry * kStepsPerSymmetry);
}

Pictures::Turned Pictures::GetTurned(const std::string& name, int width, int height, double degrees) {
  Source* source = Find(name);
  if (!source->picture || width != height) return {};
  if (source->symmetry == 0) source->symmetry = source->picture->TurnSymmetry();
  if (source->symmetry < kLeastSymmetry) return {};
  width = std::clamp(width, 1, maxSide_);
  height = width;
  const double period = 360.0 / source->symmetry;
  const double within = degrees - std::floor(degrees / period) * period;
  const int step = static_cast<int>(std::lround(within / period * kStepsPerSymmetry)) % kStepsPerSymmetry;
  // One side for all steps: a side that stays replaces it, a passing one is drawn scaled.
  if (source->turnedSide == 0) {
    // kStepsPerSymmetry rasters a side: without a disk cache, the side asked for; with one, a coarse
    // side, the same in every start, unless that side is on disk.
    const bool onDisk = diskCache_ && diskCache_->Usable();
    const Size asked{width, width};
    source->turnedSide = FirstSize(*source, asked, step + 1, onDisk ? PassingSizeOf(asked) : asked).width;
  } else if (width != source->turnedSide && Settled(KeyOf(*source, width, width, 0))) {
    source->turnedSide = width;
  }
  const int side = sizing_ == Sizing::Exact ? width : source->turnedSide;
  if (sizing_ == Sizing::Settled && !rasters_.count(KeyOf(*source, side, side, step + 1))) {
    // As in Get: one new raster a frame; meanwhile this step at another side, drawn scaled.
    if (newRasterFrame_ == frame_) {
      if (auto other = std::find_if(rasters_.begin(), rasters_.end(),
                                    [&](const auto& entry) {
                                      return entry.second.source == source &&
                                             (entry.first >> kStepShift & kStepMask) == Key(step + 1);
                                    });
          other != rasters_.end()) {
        other->second.lastUsed = frame_;
        return {other->second.texture, StepDegrees(*source, step),
                static_cast<int>(other->first >> kSideShift & kSideMask)};
      }
    }
    newRasterFrame_ = frame_;
  }
  return {Rasterised(*source, side, side, step + 1), StepDegrees(*source, step), side};
}

bool Pictures::DrawnTurned(const std::string& name) { return Find(name)->turnedSide != 0; }

void Pictures::Drop(RasterMap::iterator it) {
  ReleaseRaster(it->second.texture);
  bytes_ -= it->second.bytes;
  if (!IsTile(it->first)) --it->second.source->rasters;
  rasters_.erase(it);
}

void Pictures::Evict() {
  evictable_.clear();
  for (const auto& [key, raster] : rasters_)
    if (raster.lastUsed < frame_) evictable_.emplace_back(raster.lastUsed, key);
  std::sort(evictable_.begin(), evictable_.end());
  for (const auto& [lastUsed, key] : evictable_) {
    if (bytes_ <= kBudgetBytes) break;
    Drop(rasters_.find(key));
  }
}

long Pictures::UnusedFrames(const Raster& raster) {
  if (raster.onDisk) return raster.passing ? kUnusedPassingFrames : kUnusedOnDiskFrames;
  return raster.bytes >= kLargeBytes ? kUnusedFrames : kUnusedSmallFrames;
}

void Pictures::EndFrame() {
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    const auto raster = it++;
    if (frame_ - raster->second.lastUsed < UnusedFrames(raster->second)) continue;
    expiredBytes_ += raster->second.bytes;
    Drop(raster);
  }
  // The pages of rasters no frame draws go back to the system; those of rasters dropped
  // for the budget are soon taken again by the rasters that pushed them out.
  if (expiredBytes_ >= kReleaseBytes) {
    malloc_trim(0);
    expiredBytes_ = 0;
  }
  if (bytes_ > kBudgetBytes) Evict();
  tilesFrom_.reset();
  // A size not asked for in this frame starts settling again when it comes back.
  std::erase_if(asks_, [this](const Ask& a) { return a.last < frame_; });
  ++frame_;
}

}  // namespace orchard::app
