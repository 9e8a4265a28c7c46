#pragma once
// How a picture becomes pixels: a raster read back from the raster cache on disk when it
// is there, else drawn (app/sdl/SvgDrawing.h) from the picture's SVG text, parsed at
// the first raster drawn; then a texture of an SDL renderer. Which rasters are kept, and
// when they are made, is the picture cache's (app/sdl/Pictures.h).

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/sdl/RasterCache.h"
#include "app/sdl/SvgDrawing.h"
#include "app/sdl/Texture.h"

namespace orchard::app {

class SvgPicture {
 public:
  // The picture in `file`; null when it cannot be read or parsed, with why in `whyNot`.
  // With a raster cache, its rasters and what is known of it are read from there when they
  // can be, and those it makes are stored there; its text is then parsed only when they are
  // not there (a text that does not parse then says so once, and draws nothing).
  static std::unique_ptr<SvgPicture> Load(const std::filesystem::path& file, std::string name, std::string* whyNot,
                                          RasterCache* cache = nullptr);
  ~SvgPicture();
  // The one line that says a picture is drawn as a plain rectangle.
  static void SayUnreadable(const std::string& name, const std::string& why);
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  // A raster of the picture at that placement, a texture of `renderer`, with straight
  // alpha, its opacity and the box of its visible pixels; no value when out of memory,
  // nothing to draw (Texture::Drawable) when no texture could be made.
  std::optional<Texture> Rasterise(SDL_Renderer* renderer, const RasterPlacement& at) const;
  // Whether Rasterise gives that placement without waiting: its raster is on disk, or the
  // picture can be drawn at once. When not, and `startLoading`, the drawing starts loading
  // in the background (app/sdl/SvgDrawing.h), and a later frame can draw it.
  bool RasterisesAtOnce(const RasterPlacement& at, bool startLoading = true) const;
  // Whether the raster cache on disk holds the raster at that placement.
  bool Stored(const RasterPlacement& at) const;
  // Whether a raster at that placement is kept on disk (read back there, and stored once drawn).
  bool KeptOnDisk(const RasterPlacement& at) const;
  // The raster at that placement as the disk holds it, read back without drawing it; none
  // when it is not there whole.
  std::optional<RasterPixels> StoredPixels(const RasterPlacement& at) const;
  // Whether the raster the disk holds at that placement is opaque, without reading its
  // pixels; none when the disk holds none.
  std::optional<bool> StoredOpacity(const RasterPlacement& at) const;

  // A new surface of the picture, stretched over width x height; null when out of memory.
  // The caller frees it.
  SDL_Surface* Surface(int width, int height) const;
  // The most turns of a whole circle that leave the picture as it was (a wheel of twelve
  // spokes: 12), at most 12; 1 when no turn but the whole one does.
  int TurnSymmetry() const;

 private:
  explicit SvgPicture(std::string name) : name_(std::move(name)) {}
  RasterKey KeyOf(const RasterPlacement& at) const;
  // The raster at that placement, read back or drawn (and then stored); none when it
  // cannot be drawn.
  std::optional<RasterPixels> Pixels(const RasterPlacement& at) const;
  // The parsed picture, parsed now if it was not; null when its text does not parse.
  SvgDocument* Document() const;

  mutable SvgDocument* document_ = nullptr;
  mutable std::string text_;  // not parsed yet
  std::string name_;          // for messages
  RasterCache* cache_ = nullptr;
  std::uint64_t contentHash_ = 0, contentLength_ = 0;  // of the SVG text
};

// A new surface of <directory>/<name>.svg, for what is not drawn by a renderer (the
// window's icon); null when the picture cannot be read. The caller frees it.
SDL_Surface* PictureSurface(const std::filesystem::path& directory, const std::string& name, int width, int height,
                            RasterCache* cache = nullptr);

}  // namespace orchard::app
