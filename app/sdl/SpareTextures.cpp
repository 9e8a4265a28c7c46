#include "app/sdl/SpareTextures.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "app/sdl/Texture.h"

namespace orchard::app {

namespace {

std::atomic<long> rastersMade{0}, texturesMade{0};

// Gives the whole pages of a texture's pixels in memory back to the system, its address
// space kept: they read as zeros until written again. The bytes that went back.
std::size_t ReleasePages(SDL_Texture* texture, int height) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return 0;
  const std::size_t released = RasterMemory::ReleasePages(
      static_cast<Uint8*>(pixels), static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  SDL_UnlockTexture(texture);
  return released;
}

}  // namespace

SpareTextures::SpareTextures(SDL_Renderer* renderer, std::size_t mostBytes, long keptFrames)
    : renderer_(renderer),
      memory_(KeepsRastersInMemory(renderer) ? RasterMemory::Process() : nullptr),
      inMemory_(DrawsInMemory(renderer)),
      slack_(inMemory_ ? kMostSlack : 1),
      mostBytes_(mostBytes),
      keptFrames_(keptFrames) {
  spares_.reserve(kMostSpares + 1);  // one given back before the oldest goes
}

SpareTextures::~SpareTextures() {
  for (const Spare& spare : spares_) SDL_DestroyTexture(spare.texture);
}

long SpareTextures::RastersMade() { return rastersMade; }

long SpareTextures::TexturesMade() { return texturesMade; }

Texture SpareTextures::Make(int width, int height, bool opaque) {
  Texture raster{nullptr, {}, width, height, opaque};
  if (!memory_) {
    raster.texture = Take(width, height, opaque);
    return raster;
  }
  ++rastersMade;
  raster.memory = memory_->Take(PixelBytes(width, height));
  return raster;
}

void SpareTextures::Fill(const Texture& raster, const Uint8* pixels, int stride) {
  const SDL_Rect whole = raster.Whole();
  if (raster.texture) SDL_UpdateTexture(raster.texture, &whole, pixels, stride);
  if (!raster.memory.pixels) return;
  const std::size_t row = static_cast<std::size_t>(raster.width) * 4;
  for (int y = 0; y < raster.height; ++y)
    std::memcpy(raster.memory.pixels + static_cast<std::size_t>(y) * row,
                pixels + static_cast<std::ptrdiff_t>(y) * stride, row);
}

void SpareTextures::GiveBack(const Texture& raster) {
  if (raster.memory.pixels && memory_) memory_->GiveBack(raster.memory);
  GiveBack(raster.texture);
}

void SpareTextures::Release(const Texture& raster) {
  if (raster.memory.pixels && memory_) memory_->GiveBack(raster.memory);
  if (raster.texture) SDL_DestroyTexture(raster.texture);
}

std::vector<SpareTextures::Spare>::iterator SpareTextures::SmallestFitting(int width, int height, Uint32 format) {
  const double mostWidth = width * slack_, mostHeight = height * slack_;
  auto smallest = spares_.end();
  for (auto spare = spares_.begin(); spare != spares_.end(); ++spare)
    if (spare->format == format && spare->width >= width && spare->height >= height && spare->width <= mostWidth &&
        spare->height <= mostHeight &&
        (smallest == spares_.end() ||
         PixelBytes(spare->width, spare->height) < PixelBytes(smallest->width, smallest->height)))
      smallest = spare;
  return smallest;
}

SDL_Texture* SpareTextures::Take(int width, int height, bool opaque) {
  ++rastersMade;
  const auto spare = SmallestFitting(width, height, RasterFormat(renderer_, opaque));
  if (spare == spares_.end()) {
    ++texturesMade;
    return CreateRasterTexture(renderer_, width, height, opaque);
  }
  SDL_Texture* texture = spare->texture;
  bytes_ -= spare->bytes;
  spares_.erase(spare);
  return texture;
}

void SpareTextures::GiveBack(SDL_Texture* texture) {
  if (!texture) return;
  Spare spare{texture, 0, 0, 0, frame_, 0};
  if (SDL_QueryTexture(texture, &spare.format, nullptr, &spare.width, &spare.height) != 0) {
    SDL_DestroyTexture(texture);
    return;
  }
  spare.bytes = PixelBytes(spare.width, spare.height);
  // A spare waits without its pages (a tile's pop at half the screen's width, read back at
  // each merge, costs no memory between merges): they come back as the next raster is
  // written, as they would for a new texture.
  if (inMemory_) spare.bytes -= ReleasePages(texture, spare.height);
  spares_.push_back(spare);
  bytes_ += spare.bytes;
  if (spares_.size() > kMostSpares) Destroy(spares_.begin());
  // Past the budget the largest go first: a few small spares serve more rasters (a fruit
  // growing in passes through a dozen sizes) than one large one.
  while (bytes_ > mostBytes_)
    Destroy(std::max_element(spares_.begin(), spares_.end(),
                             [](const Spare& a, const Spare& b) { return a.bytes < b.bytes; }));
}

void SpareTextures::Destroy(std::vector<Spare>::iterator spare) {
  SDL_DestroyTexture(spare->texture);
  bytes_ -= spare->bytes;
  spares_.erase(spare);
}

void SpareTextures::EndFrame() {
  while (!spares_.empty() && frame_ - spares_.front().since >= keptFrames_) Destroy(spares_.begin());
  ++frame_;
}

}  // namespace orchard::app
