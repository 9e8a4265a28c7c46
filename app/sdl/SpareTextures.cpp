#include "app/sdl/SpareTextures.h"

#include <algorithm>
#include <atomic>

#include "app/sdl/Texture.h"

namespace orchard::app {

namespace {

std::atomic<long> rastersMade{0};

std::size_t BytesOf(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

SpareTextures::SpareTextures(SDL_Renderer* renderer, std::size_t mostBytes, long keptFrames)
    : renderer_(renderer), mostBytes_(mostBytes), keptFrames_(keptFrames) {
  spares_.reserve(kMostSpares + 1);  // one given back before the oldest goes
}

SpareTextures::~SpareTextures() {
  for (const Spare& spare : spares_) SDL_DestroyTexture(spare.texture);
}

long SpareTextures::RastersMade() { return rastersMade; }

SDL_Texture* SpareTextures::Take(int width, int height, bool opaque) {
  ++rastersMade;
  const auto spare = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) {
    return s.width == width && s.height == height && s.opaque == opaque;
  });
  if (spare == spares_.end()) return CreateRasterTexture(renderer_, width, height, opaque);
  SDL_Texture* texture = spare->texture;
  bytes_ -= BytesOf(width, height);
  spares_.erase(spare);
  return texture;
}

void SpareTextures::GiveBack(SDL_Texture* texture, int width, int height, bool opaque) {
  if (!texture) return;
  spares_.push_back({texture, width, height, opaque, frame_});
  bytes_ += BytesOf(width, height);
  if (spares_.size() > kMostSpares) Destroy(spares_.begin());
  // Past the budget the largest go first: a few small spares serve more rasters (a fruit
  // growing in passes through a dozen sizes) than one large one.
  while (bytes_ > mostBytes_)
    Destroy(std::max_element(spares_.begin(), spares_.end(), [](const Spare& a, const Spare& b) {
      return BytesOf(a.width, a.height) < BytesOf(b.width, b.height);
    }));
}

void SpareTextures::Destroy(std::vector<Spare>::iterator spare) {
  SDL_DestroyTexture(spare->texture);
  bytes_ -= BytesOf(spare->width, spare->height);
  spares_.erase(spare);
}

void SpareTextures::EndFrame() {
  while (!spares_.empty() && frame_ - spares_.front().since >= keptFrames_) Destroy(spares_.begin());
  ++frame_;
}

}  // namespace orchard::app
