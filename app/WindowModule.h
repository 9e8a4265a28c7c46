#pragma once
// The window front end (app/sdl/: the window and the screenshots, which draw with SDL) is
// a module of its own, orchard-window.so, that the executable loads only when a window or
// a screenshot is asked for: a headless run maps none of SDL, librsvg, cairo or X.
// The module calls the game host in the executable by name, so the executable runs only a
// module of its very own build: the version and a hash of the sources (ORCHARD_BUILD_ID),
// read before anything of the module is called.
// The module is looked for only relative to the executable's real path: beside it (a
// build tree), then in the install's private library directory. Nothing else chooses it.

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// The module's whole surface.
extern "C" {
// The build the module belongs to, NUL-terminated.
extern const char orchard_window_build[];
// The window, until it is closed (app/sdl/Window.h); the exit status.
int orchard_window_run(const orchard::app::Options* options);
// A headless run that writes the screenshots of --screenshot; the exit status.
int orchard_window_run_headless(const orchard::app::Options* options);
}

namespace orchard::app {

inline constexpr const char* kWindowModuleFile = "orchard-window.so";

struct WindowModule {
  decltype(&orchard_window_run) runWindow = nullptr;
  decltype(&orchard_window_run_headless) runHeadless = nullptr;
  std::string problem;  // one line, when there is no module to run
};

// The places tried for an executable at `executable` (followed through links), in order;
// none when that is no absolute path.
std::vector<std::filesystem::path> WindowModulePlaces(const std::filesystem::path& executable);

// Loads the module of this build from the first place that holds one; never unloaded
// (SDL and the libraries under it keep their state until the process exits).
WindowModule LoadWindowModule(const std::filesystem::path& executable);
// The same for this process.
WindowModule LoadWindowModule();

}  // namespace orchard::app
