#include "app/sdl/Texture.h"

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
  const int access = DrawsInMemory(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  return SDL_CreateTexture(renderer, RasterFormat(renderer, opaque), access, width, height);
}

std::size_t RasterBytes(const Texture& texture) {
  // The rest of a block of raster memory is never written, and takes no pages.
  if (texture.memory.pixels) return PixelBytes(texture.width, texture.height);
  int width = 0, height = 0;
  if (!texture.texture || SDL_QueryTexture(texture.texture, nullptr, nullptr, &width, &height) != 0) return 0;
  return PixelBytes(width, height);
}

bool KeepsRastersInMemory(SDL_Renderer* renderer) {
  if (!DrawsInMemory(renderer)) return false;
  const Uint32 format = WindowFormat(renderer);
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && RasterMemory::Process();
}

}  // namespace orchard::app
