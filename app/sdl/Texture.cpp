#include "app/sdl/Texture.h"

#include <cstring>

namespace orchard::app {

bool DrawsInMemory(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

SDL_Texture* CreateRasterTexture(SDL_Renderer* renderer, int width, int height) {
  const int access = DrawsInMemory(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
}

}  // namespace orchard::app
