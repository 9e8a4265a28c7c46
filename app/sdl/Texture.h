#pragma once
// A texture of an SDL renderer with what drawing it needs to know.

#include <SDL.h>

#include <cstddef>

#include "app/sdl/RasterMemory.h"

namespace orchard::app {

// A raster is an SDL texture or, where the renderer draws in memory, pixels of its own that
// only the resampler reads (app/sdl/RasterMemory.h), `width` of them a row. The SDL texture
// may be larger than the raster (a spare one, app/sdl/SpareTextures.h): the raster's pixels
// are at its top left, and every copy names the part it reads.
struct Texture {
  SDL_Texture* texture = nullptr;
  RasterMemory::Block memory;  // with no texture; neither: nothing to draw
  int width = 0, height = 0;   // the raster's pixels
  bool opaque = false;         // every pixel covers what lies below: drawn without blending
  SDL_Rect visible{};          // the part with any pixel not wholly transparent; empty: all of it
  SDL_Rect solid{};            // a part inside it with every pixel opaque, copied without blending; may be empty
  // The part to draw: the visible part, or, without one, the whole texture.
  SDL_Rect Drawn() const { return visible.w > 0 ? visible : Whole(); }
  SDL_Rect Whole() const { return {0, 0, width, height}; }
  bool Drawable() const { return texture || memory.pixels; }
};

// The bytes of width x height ARGB pixels.
inline std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Whether the renderer draws in memory (SDL's software renderer): there a streaming
// texture's pixels can be read, and a scaled or turned copy is resampled by our own code.
bool DrawsInMemory(SDL_Renderer* renderer);

// The format of a frame drawn in memory without a window (OffscreenFrame): an X11
// window's, so that such a frame is drawn as a window draws it.
constexpr Uint32 kMemoryFrameFormat = SDL_PIXELFORMAT_RGB888;

// The format the renderer's frames are in, as far as pixels are written for them: its
// window's, kMemoryFrameFormat without one, and ARGB where that is neither XRGB nor ARGB.
Uint32 FrameFormat(SDL_Renderer* renderer);

// A texture for rasters of that size, filled with SDL_UpdateTexture from ARGB pixels: a
// streaming one where the renderer draws in memory (Resampler.h reads it), a static one
// elsewhere; an opaque raster's in the frame's format there (RasterFormat), so that copying
// it unblended is a plain copy of its rows rather than a conversion of every pixel.
SDL_Texture* CreateRasterTexture(SDL_Renderer* renderer, int width, int height, bool opaque = false);
Uint32 RasterFormat(SDL_Renderer* renderer, bool opaque);

// The bytes a raster's pixels take; 0 for none.
std::size_t RasterBytes(const Texture& texture);

// Whether the renderer's rasters are kept in memory of their own (RasterMemory): it draws
// in memory, on a frame the resampler can draw on, and the process has reserved that memory.
bool KeepsRastersInMemory(SDL_Renderer* renderer);

}  // namespace orchard::app
