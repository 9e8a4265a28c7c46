// The drawing module loaded by the picture process (app/sdl/svg/PictureServer.cpp), which
// has nothing to do before it: at the first call, waiting for it (app/sdl/svg/SvgDrawing.h).

#include <atomic>
#include <cstdio>

#include "app/Modules.h"
#include "app/sdl/svg/SvgDrawing.h"

namespace orchard::app {

namespace {

const SvgDrawing* Load() {
  const OpenedModule opened =
      OpenModule(ThisExecutable(), {kSvgModuleFile, "the picture module", "orchard_svg_build", "reinstall the game"},
                 {"orchard_svg_drawing"});
  if (opened.entries.empty()) {
    std::fprintf(stderr, "orchard: %s\n", opened.problem.c_str());
    return nullptr;
  }
  return reinterpret_cast<decltype(&orchard_svg_drawing)>(opened.entries[0])();
}

std::atomic<bool> loaded{false};

}  // namespace

const SvgDrawing* Drawing() {
  static const SvgDrawing* const drawing = Load();
  loaded = true;
  return drawing;
}

bool DrawingReady(bool) { return loaded; }

}  // namespace orchard::app
