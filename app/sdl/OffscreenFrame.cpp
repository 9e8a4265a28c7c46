/*
 * Renders draw lists into a memory surface and saves the result as a PNG. The constructor builds
 * surface, SDL renderer and Renderer in that order, each on top of the one before; renderer_ stays
 * null if SDL refuses either of the first two, so the other methods test it before they touch
 * surface_.
 */
#include "app/sdl/OffscreenFrame.h"

#include <cstdio>

#include "app/UserText.h"
#include "app/sdl/SvgDrawing.h"

namespace orchard::app {

OffscreenFrame::OffscreenFrame(int width, int height, Pictures::Sizing sizing, RasterCache* diskCache) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kMemoryFrameFormat);
  if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  // One test covers both failures, since without a surface sdlRenderer_ keeps its null; a surface
  // made before the renderer failed is freed by the destructor.
  if (!sdlRenderer_) {
    std::fprintf(stderr, "orchard: cannot draw a %dx%d frame: %s\n", width, height, SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, sizing, diskCache, surface_);
}

OffscreenFrame::~OffscreenFrame() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenFrame::Draw(engine::Scene& scene) {
  if (!renderer_) return;
  BuildDrawList(scene, {static_cast<float>(surface_->w), static_cast<float>(surface_->h)}, list_);
  Draw(list_);
}

void OffscreenFrame::Draw(const DrawList& list) {
  if (renderer_) renderer_->Draw(list, ScreenArea{0, 0, surface_->w, surface_->h});
}

bool OffscreenFrame::WritePng(const std::filesystem::path& file) {
  if (!renderer_) return false;
  // A screen has no transparency: alpha is set opaque.
  auto* pixels = static_cast<unsigned char*>(surface_->pixels);
  for (int y = 0; y < surface_->h; ++y) {
    // The pitch counts bytes and may exceed four times the width, so rows are stepped in bytes
    // before the cast.
    auto* row = reinterpret_cast<Uint32*>(pixels + y * surface_->pitch);
    // Changes the surface itself, not a copy: 0x00336699 becomes 0xff336699.
    for (int x = 0; x < surface_->w; ++x) row[x] |= 0xff000000u;
  }
  const SvgDrawing* drawing = Drawing();
  const std::string problem =
      drawing ? drawing->writePng(pixels, surface_->w, surface_->h, surface_->pitch, file.string()) : "no librsvg";
  if (!problem.empty()) {
    std::fprintf(stderr, "orchard: cannot write the screenshot %s: %s\n", Quoted(file.string()).c_str(),
                 problem.c_str());
    return false;
  }
  return true;
}

}  // namespace orchard::app
