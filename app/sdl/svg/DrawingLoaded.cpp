// The window module loads the drawing at its first call, on a worker thread
// (app/sdl/svg/SvgDrawing.h).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>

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

std::atomic<bool> loadingStarted{false};

// Loading takes some 4 ms: a window that waits for it only when it has nothing else to show
// keeps its frames short.
const std::shared_future<const SvgDrawing*>& Loading() {
  static const std::shared_future<const SvgDrawing*> loading =
      (loadingStarted = true, std::async(std::launch::async, Load).share());
  return loading;
}

}  // namespace

const SvgDrawing* Drawing() { return Loading().get(); }

bool DrawingReady(bool startLoading) {
  if (!startLoading && !loadingStarted) return false;
  return Loading().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace orchard::app
