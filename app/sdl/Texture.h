#pragma once
// A texture of an SDL renderer with what drawing it needs to know.

#include <SDL.h>

namespace orchard::app {

struct Texture {
  SDL_Texture* texture = nullptr;  // null: nothing to draw
  int width = 0, height = 0;       // pixels
  bool opaque = false;             // every pixel covers what lies below: drawn without blending
};

}  // namespace orchard::app
