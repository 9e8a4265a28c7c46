#include "app/sdl/Texture.h"

#include <cstring>

namespace orchard::app {

bool DrawsInMemory(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

Uint32 FrameFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : kMemoryFrameFormat;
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
  if (texture.memory.pixels)
    return static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
  int width = 0, height = 0;
  if (!texture.texture || SDL_QueryTexture(texture.texture, nullptr, nullptr, &width, &height) != 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

bool KeepsRastersInMemory(SDL_Renderer* renderer) {
  if (!DrawsInMemory(renderer)) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : kMemoryFrameFormat;
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && RasterMemory::Process();
}

}  // namespace orchard::app
