#pragma once
// A frame drawn without a window: SDL's software renderer on a memory surface, so it
// needs no video driver. The screenshots, the tests and the drawing benchmark use it.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "app/sdl/Renderer.h"

namespace orchard::app {

class OffscreenFrame {
 public:
  // Exact rasterises every picture at its size; Settled caches as a window does. With a
  // raster cache, rasters are read back from disk where they can be.
  OffscreenFrame(int width, int height, Pictures::Sizing sizing = Pictures::Sizing::Exact,
                 RasterCache* diskCache = nullptr);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  bool Ready() const { return renderer_ != nullptr; }
  // Draws the scene as a frame of the host would show it at this frame's size.
  void Draw(engine::Scene& scene);
  // Draws a host's list, built for this frame's size.
  void Draw(const DrawList& list);
  // Writes the last drawn frame as an opaque PNG; false (and one line on stderr) when it cannot.
  bool WritePng(const std::filesystem::path& file);
  const SDL_Surface& Pixels() const { return *surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  DrawList list_;  // kept between frames with its storage
};

}  // namespace orchard::app
