#pragma once
// Copies on SDL's software renderer that SDL would pay for with the heap and with slow
// blending: it makes a scratch surface the size of every filtered copy that is scaled or
// turned (a board shrinking at a turn, a fruit's pop), maps a texture anew whenever its
// blend mode changes, and blends one pixel at a time. Here the texture's pixels are
// sampled bilinearly, or taken as they are, modulated, and blended or copied straight into
// the frame's own pixels, once what SDL has queued before them is drawn.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/sdl/Texture.h"
#include "engine/Math.h"

namespace orchard::app {

class Resampler {
 public:
  // `frame`: the surface a software renderer without a window draws on; with a window,
  // the window's surface is drawn on.
  explicit Resampler(SDL_Renderer* renderer, SDL_Surface* frame = nullptr);

  // Draws the raster's `part` where `toTarget` puts its pixels (x right, y down, on the
  // viewport, in the units the renderer scales), modulated by `tint`, blended or
  // (SDL_BLENDMODE_NONE) copied; false when its pixels cannot be read or written here (a
  // renderer not drawing in memory, a static texture, a frame of another pixel format),
  // and SDL is to copy it. The pixels drawn are those whose centres the part covers.
  bool Copy(const Texture& texture, const SDL_Rect& part, const engine::Affine& toTarget, SDL_BlendMode blend,
            SDL_Color tint);

 private:
  // The surface the renderer draws on, if its pixels are 32-bit ARGB or XRGB; else null.
  SDL_Surface* Frame() const;

  // Room in the row buffers for a copy as wide as the frame (and a source twice that), so
  // that a copy wider than any before allocates nothing.
  void KeepRoomFor(int frameWidth);
  // For an upright copy, the source pixels each target column lies between (kept for the
  // next): returns the first source column they reach, and sizes the blended row to them.
  int ColumnsFor(const engine::Affine& toTexture, const SDL_Rect& box, int width);

  SDL_Renderer* renderer_;
  SDL_Surface* windowlessFrame_;
  bool inMemory_;
  std::vector<std::int32_t> columns_;         // the first source pixel of each
  std::vector<std::uint64_t> columnWeights_;  // the second's weight, in four 16-bit lanes
  std::vector<std::uint64_t> blendedRow_;     // two source rows blended, four 16-bit channels a pixel
  std::vector<Uint32> row_;                   // a row of the copy, before it is blended onto the frame
};

}  // namespace orchard::app
