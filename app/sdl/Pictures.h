#pragma once
// Asset pictures as textures of one SDL renderer, rasterised with librsvg from
// <asset dir>/<name>.svg at the pixel size they are drawn at, and cached per picture
// and size.
//
// Sizing: a renderer that draws single frames (screenshots, benchmarks) rasterises every
// size exactly. A window rasterises exactly the first size a picture is drawn at, and any
// size asked for in two frames running; a new size seen only once (a picture that grows
// or spins) is served from a raster of the next coarse size up, so an animation costs a
// few rasters rather than one per frame.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "app/sdl/Texture.h"

typedef struct _RsvgHandle RsvgHandle;

namespace orchard::app {

class Pictures {
 public:
  enum class Sizing { Exact, Settled };

  Pictures(SDL_Renderer* renderer, std::filesystem::path assetDirectory, Sizing sizing);
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // The picture at about width x height pixels; no texture when it has no readable file
  // (the first request for such a name writes one line on stderr).
  Texture Get(const std::string& name, int width, int height);
  // Ends a frame: drops the rasters that no frame has used for a while.
  void EndFrame();

  // The asset directory this process finds (app/AssetDirectory.h); empty when none.
  static std::filesystem::path DefaultDirectory();
  // The next coarse raster size at or above `pixels`: a quarter octave apart.
  static int CoarseSize(int pixels);

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Raster {
    Texture texture;
    long lastUsed = 0;
  };

  RsvgHandle* Source(const std::string& name);
  Texture Rasterised(RsvgHandle* source, const Key& key);

  SDL_Renderer* renderer_;
  std::filesystem::path directory_;
  Sizing sizing_;
  int maxSide_;
  long frame_ = 0;
  std::map<std::string, RsvgHandle*> sources_;  // null: missing or unreadable
  std::map<Key, Raster> rasters_;
  std::map<Key, long> askedFor_;  // sizes served coarse, with the frame that asked
};

// A new surface of the picture, for what is not drawn by a renderer (the window's icon);
// null when the picture cannot be read. The caller frees it.
SDL_Surface* PictureSurface(const std::filesystem::path& directory, const std::string& name, int width, int height);

}  // namespace orchard::app
