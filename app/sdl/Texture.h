#pragma once
// A texture of an SDL renderer with what drawing it needs to know.

#include <SDL.h>

namespace orchard::app {

struct Texture {
  SDL_Texture* texture = nullptr;  // null: nothing to draw
  int width = 0, height = 0;       // pixels
  bool opaque = false;             // every pixel covers what lies below: drawn without blending
  SDL_Rect visible{};              // the part with any pixel not wholly transparent; empty: all of it
  SDL_Rect solid{};                // a part inside it with every pixel opaque, copied without blending; may be empty
  // The part to draw: the visible part, or, without one, the whole texture.
  SDL_Rect Drawn() const { return visible.w > 0 ? visible : SDL_Rect{0, 0, width, height}; }
};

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
// elsewhere; an opaque raster's in the frame's format there, so that copying it unblended
// is a plain copy of its rows rather than a conversion of every pixel.
SDL_Texture* CreateRasterTexture(SDL_Renderer* renderer, int width, int height, bool opaque = false);

}  // namespace orchard::app
