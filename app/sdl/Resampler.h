#pragma once
// Copies on SDL's software renderer that SDL would pay for with the heap: it makes a
// scratch surface the size of every filtered copy that is scaled or turned (a board
// shrinking at a turn, a fruit's pop), and a texture copied with another blend mode than
// the last is mapped anew (a small allocation, twice a frame for every picture whose solid
// part is copied apart). Here the texture's pixels are sampled bilinearly, or taken as
// they are, and modulated, into band textures that are kept, one blended and one not,
// which SDL copies at their size band by band.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/sdl/Texture.h"
#include "engine/Math.h"

namespace orchard::app {

class Resampler {
 public:
  explicit Resampler(SDL_Renderer* renderer);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Draws the texture's `part` where `toTarget` puts its pixels (x right, y down, on the
  // viewport), modulated by `tint`, blended or (SDL_BLENDMODE_NONE) copied; false when its
  // pixels cannot be read here (a renderer not drawing in memory, a static texture), and
  // SDL is to copy it. The pixels drawn are those whose centres the part covers.
  bool Copy(const Texture& texture, const SDL_Rect& part, const engine::Affine& toTarget, SDL_BlendMode blend,
            SDL_Color tint);

 private:
  struct Band {
    SDL_Texture* texture = nullptr;
    int width = 0;
  };
  // The band at least `width` pixels wide; null when it cannot be made.
  SDL_Texture* BandOfWidth(Band& band, int width, SDL_BlendMode blend);

  // For an upright copy, the source pixels each target column lies between (kept for the
  // next): returns the first source column they reach, and sizes the blended row to them.
  int ColumnsFor(const engine::Affine& toTexture, const SDL_Rect& box, int width);

  SDL_Renderer* renderer_;
  bool inMemory_;
  std::vector<std::int32_t> columns_;         // the first source pixel of each
  std::vector<std::uint64_t> columnWeights_;  // the second's weight, in four 16-bit lanes
  std::vector<std::uint64_t> blendedRow_;     // two source rows blended, four 16-bit channels a pixel
  Band blended_, copied_;                     // each keeps its blend mode, so SDL maps it once
};

}  // namespace orchard::app
