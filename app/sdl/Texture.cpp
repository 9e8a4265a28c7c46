/*
 * Picks how a raster becomes an SDL texture by whether the renderer draws in memory, and takes it
 * from creation through filling to destruction. That one test settles the access mode and, for
 * opaque rasters, the pixel format. Texture has no destructor, so whoever holds a raster must
 * release it; filling, releasing and measuring accept a null texture.
 */
#include "app/sdl/Texture.h"

#include <atomic>
#include <cstring>

namespace orchard::app {

bool DrawsInMemory(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

namespace {

// The pixel format of the renderer's window, or kMemoryFrameFormat without one.
Uint32 WindowFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  return window ? SDL_GetWindowPixelFormat(window) : kMemoryFrameFormat;
}

}  // namespace

Uint32 FrameFormat(SDL_Renderer* renderer) {
  const Uint32 format = WindowFormat(renderer);
  // XRGB has ARGB's bytes, the alpha byte left as it is written.
  return format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

Uint32 RasterFormat(SDL_Renderer* renderer, bool opaque) {
  return opaque && DrawsInMemory(renderer) ? FrameFormat(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

SDL_Texture* CreateRasterTexture(SDL_Renderer* renderer, int width, int height, bool opaque) {
  // SDL lets only a streaming texture be locked to reach its pixels.
  const int access = DrawsInMemory(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  return SDL_CreateTexture(renderer, RasterFormat(renderer, opaque), access, width, height);
}

namespace {

std::atomic<long> rastersMade{0};

}  // namespace

Texture MakeRaster(SDL_Renderer* renderer, int width, int height, bool opaque) {
  // Counted before the texture is created, so a raster that could not be made counts too.
  ++rastersMade;
  return {CreateRasterTexture(renderer, width, height, opaque), width, height, opaque};
}

void FillRaster(const Texture& raster, const Uint8* pixels, int stride) {
  const SDL_Rect whole = raster.Whole();
  // ARGB rows also suit an XRGB texture: both take four bytes a pixel in the same order.
  if (raster.texture) SDL_UpdateTexture(raster.texture, &whole, pixels, stride);
}

void ReleaseRaster(const Texture& raster) {
  if (raster.texture) SDL_DestroyTexture(raster.texture);
}

long RastersMade() { return rastersMade; }

std::size_t RasterBytes(const Texture& texture) {
  int width = 0, height = 0;
  if (!texture.texture || SDL_QueryTexture(texture.texture, nullptr, nullptr, &width, &height) != 0) return 0;
  return PixelBytes(width, height);
}

}  // namespace orchard::app
