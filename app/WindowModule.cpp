/*
 * Opens the window module and turns its two entry points into typed function pointers; when no
 * entries come back, both pointers stay null and problem is passed on.
 */
#include "app/WindowModule.h"

#include "app/Modules.h"

namespace orchard::app {

WindowModule LoadWindowModule(const std::filesystem::path& executable) {
  OpenedModule opened = OpenModule(executable,
                                   {kWindowModuleFile, "the window module", "orchard_window_build",
                                    "reinstall the game, or run it with --headless --frames N"},
                                   {"orchard_window_run", "orchard_window_run_headless"});
  WindowModule module;
  module.problem = std::move(opened.problem);
  if (opened.entries.empty()) return module;
  // The indexes follow the order of the names given to OpenModule, and the casts check nothing, so
  // change both together.
  module.runWindow = reinterpret_cast<decltype(module.runWindow)>(opened.entries[0]);
  module.runHeadless = reinterpret_cast<decltype(module.runHeadless)>(opened.entries[1]);
  return module;
}

WindowModule LoadWindowModule() { return LoadWindowModule(ThisExecutable()); }

}  // namespace orchard::app
