#pragma once
// What tests read of a raster (app/sdl/Texture.h).

#include <SDL.h>

#include <vector>

#include "app/sdl/Texture.h"

namespace testing_support {

// The raster's pixels, ARGB, row after row; empty when they cannot be read.
inline std::vector<Uint32> RasterPixels(const orchard::app::Texture& raster) {
  const Uint32* pixels = nullptr;
  int pitch = 0;
  void* locked = nullptr;
  if (raster.texture && SDL_LockTexture(raster.texture, nullptr, &locked, &pitch) == 0)
    pixels = static_cast<const Uint32*>(locked);
  std::vector<Uint32> rows;
  if (pixels)
    for (int y = 0; y < raster.height; ++y)
      rows.insert(rows.end(), pixels + y * (pitch / 4), pixels + y * (pitch / 4) + raster.width);
  if (locked) SDL_UnlockTexture(raster.texture);
  return rows;
}

// What holds the raster's pixels: two rasters that give the same share them.
inline const void* RasterStorage(const orchard::app::Texture& raster) { return raster.texture; }

}  // namespace testing_support
