#pragma once
// The window front end (app/sdl/: the window and the screenshots, which draw with SDL) is
// a module of its own, orchard-window.so, that the executable loads (app/Modules.h) only
// when a window or a screenshot is asked for: a headless run maps none of SDL, librsvg,
// cairo or X. The module calls the game host in the executable by name.

#include <filesystem>
#include <string>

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

// Loads the module of this build for an executable at `executable` (app/Modules.h).
WindowModule LoadWindowModule(const std::filesystem::path& executable);
// The same for this process.
WindowModule LoadWindowModule();

}  // namespace orchard::app
