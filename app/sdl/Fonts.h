#pragma once
// Text labels as textures of one SDL renderer, drawn with SDL_ttf in a rounded face
// (Comfortaa, from fonts-comfortaa) with DejaVu Sans for what Comfortaa lacks, and
// cached per text, pixel size, weight, alignment and wrap width. Texts are drawn white
// so a tint colours them, and unhinted (they are large); a "\n" starts a new line, and so
// does a word that would reach past the wrap width.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "app/sdl/Texture.h"
#include "engine/Ui.h"

namespace orchard::app {

class Fonts {
 public:
  explicit Fonts(SDL_Renderer* renderer);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  Texture Get(const std::string& text, int pixelSize, bool bold, engine::Text::Align align, int wrapWidth);
  // Ends a frame: drops the texts that no frame has drawn for a while.
  void EndFrame();

 private:
  struct Face {
    TTF_Font* main = nullptr;      // the rounded face
    TTF_Font* fallback = nullptr;  // for glyphs the rounded face lacks
  };
  struct Cached {
    Texture rendered;
    long lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, bool, engine::Text::Align, int>;

  TTF_Font* FontFor(const std::string& text, bool bold);
  Texture Render(const Key& key);

  SDL_Renderer* renderer_;
  bool ready_ = false;
  Face regular_, bold_;
  long frame_ = 0;
  std::map<Key, Cached> cache_;
  Key lookup_;
};

}  // namespace orchard::app
