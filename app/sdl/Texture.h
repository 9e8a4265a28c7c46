#pragma once
// A texture of an SDL renderer with what drawing it needs to know.

#include <SDL.h>

#include <cstddef>

namespace orchard::app {

// A raster: an SDL texture of its size, with what drawing it needs to know of its pixels.
struct Texture {
  SDL_Texture* texture = nullptr;  // null: nothing to draw
  int width = 0, height = 0;       // the raster's pixels
  bool opaque = false;             // every pixel covers what lies below: drawn without blending
  SDL_Rect visible{};              // the part with any pixel not wholly transparent; empty: all of it
  SDL_Rect solid{};                // a part inside it with every pixel opaque, copied without blending; may be empty
  // The part to draw: the visible part, or, without one, the whole texture.
  SDL_Rect Drawn() const { return visible.w > 0 ? visible : Whole(); }
  SDL_Rect Whole() const { return {0, 0, width, height}; }
  bool Drawable() const { return texture != nullptr; }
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

// A raster of that size and kind in a new texture (CreateRasterTexture), to be filled with
// FillRaster; nothing to draw when none can be made.
Texture MakeRaster(SDL_Renderer* renderer, int width, int height, bool opaque);
// Copies the raster's pixels, ARGB rows `stride` bytes apart, into its texture.
void FillRaster(const Texture& raster, const Uint8* pixels, int stride);
// Lets the raster's texture go.
void ReleaseRaster(const Texture& raster);
// The rasters made in this process: a frame that makes one shows something new (a text, a
// picture at a new size, a tile), which the allocation benchmark tells apart.
long RastersMade();

// The bytes a raster's texture takes; 0 for none.
std::size_t RasterBytes(const Texture& texture);

}  // namespace orchard::app
