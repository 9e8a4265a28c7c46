// The window module loads the drawing at its first call (app/sdl/svg/SvgDrawing.h).

#include <cstdio>

#include "app/Modules.h"
#include "app/sdl/svg/SvgDrawing.h"

namespace orchard::app {

const SvgDrawing* Drawing() {
  static const SvgDrawing* const drawing = []() -> const SvgDrawing* {
    const OpenedModule opened =
        OpenModule(ThisExecutable(), {kSvgModuleFile, "the picture module", "orchard_svg_build", "reinstall the game"},
                   {"orchard_svg_drawing"});
    if (opened.entries.empty()) {
      std::fprintf(stderr, "orchard: %s\n", opened.problem.c_str());
      return nullptr;
    }
    return reinterpret_cast<decltype(&orchard_svg_drawing)>(opened.entries[0])();
  }();
  return drawing;
}

}  // namespace orchard::app
