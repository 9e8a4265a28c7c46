#pragma once
// How a picture becomes pixels: an SVG file parsed once with librsvg, then drawn with
// cairo at a size (and a turn) into a texture of an SDL renderer. Which rasters are kept,
// and when they are made, is the picture cache's (app/sdl/Pictures.h).

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/sdl/RasterCache.h"
#include "app/sdl/Texture.h"

typedef struct _RsvgHandle RsvgHandle;

namespace orchard::app {

// Where a picture goes on its raster: stretched over width x height, turned clockwise on
// screen by `radians` about the centre of a boxWidth x boxHeight raster.
struct RasterPlacement {
  int width, height;
  double radians = 0;
  int boxWidth = width, boxHeight = height;
  // Upright, a box smaller than the picture holds the part of it from this corner on.
  int left = 0, top = 0;
};

class SvgPicture {
 public:
  // The picture in `file`; null when it cannot be read or parsed, with why in `whyNot`.
  // With a raster cache, its rasters are read from there when they can be, and the larger
  // ones it makes are stored there; its text is then parsed only when a raster is not
  // there (a text that does not parse then says so once, and draws nothing).
  static std::unique_ptr<SvgPicture> Load(const std::filesystem::path& file, std::string name, std::string* whyNot,
                                          RasterCache* cache = nullptr);
  ~SvgPicture();
  // The one line that says a picture is drawn as a plain rectangle.
  static void SayUnreadable(const std::string& name, const std::string& why);
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  // A texture of the picture at that placement, with straight alpha, its opacity and the
  // box of its visible pixels; no value when out of memory, a null texture when the
  // renderer makes none.
  std::optional<Texture> Rasterise(SDL_Renderer* renderer, const RasterPlacement& at) const;

  // A raster smaller than this many pixels is quicker to draw again than to keep on disk.
  static constexpr int kLeastCachedPixels = 64 * 64;
  // A new surface of the picture, stretched over width x height; null when out of memory.
  // The caller frees it.
  SDL_Surface* Surface(int width, int height) const;
  // The most turns of a whole circle that leave the picture as it was (a wheel of twelve
  // spokes: 12), at most 12; 1 when no turn but the whole one does.
  int TurnSymmetry() const;

 private:
  explicit SvgPicture(std::string name) : name_(std::move(name)) {}
  RasterKey KeyOf(const RasterPlacement& at) const;
  // The parsed picture, parsed now if it was not; null when its text does not parse.
  RsvgHandle* Handle() const;

  mutable RsvgHandle* handle_ = nullptr;
  mutable std::string text_;  // not parsed yet
  std::string name_;          // for messages
  RasterCache* cache_ = nullptr;
  std::uint64_t contentHash_ = 0, contentLength_ = 0;  // of the SVG text
};

// A new surface of <directory>/<name>.svg, for what is not drawn by a renderer (the
// window's icon); null when the picture cannot be read. The caller frees it.
SDL_Surface* PictureSurface(const std::filesystem::path& directory, const std::string& name, int width, int height);

}  // namespace orchard::app
