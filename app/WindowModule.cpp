#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstring>

#include "BuildIdentity.h"
#include "app/UserText.h"

namespace orchard::app {

namespace fs = std::filesystem;

namespace {

std::string Places(const std::vector<fs::path>& places) {
  std::string text;
  for (const fs::path& place : places) text += (text.empty() ? "" : ", ") + Quoted(place.string());
  return text;
}

// dlerror's text, which may name the file and span lines, as one line.
std::string LoadError() {
  const char* error = dlerror();
  std::string text = error ? error : "unknown error";
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

}  // namespace

std::vector<fs::path> WindowModulePlaces(const fs::path& executable) {
  // A relative place would be looked up from the current directory, or by dlopen's search.
  if (!executable.is_absolute()) return {};
  std::error_code error;
  const fs::path real = fs::weakly_canonical(executable, error);
  const fs::path directory = (error ? executable : real).parent_path();
  return {directory / kWindowModuleFile,
          (directory / ORCHARD_INSTALLED_MODULES / kWindowModuleFile).lexically_normal()};
}

WindowModule LoadWindowModule(const fs::path& executable) {
  WindowModule module;
  const std::vector<fs::path> places = WindowModulePlaces(executable);
  if (places.empty()) {
    module.problem =
        "cannot find the window module: where the executable lives is unknown (" + Quoted(executable.string()) + ")";
    return module;
  }
  const fs::path* found = nullptr;
  for (const fs::path& place : places) {
    std::error_code error;
    if (fs::is_regular_file(place, error)) {
      found = &place;
      break;
    }
  }
  if (!found) {
    module.problem = "cannot find the window module: looked for " + Places(places) +
                     "; reinstall the game, or run it with --headless --frames N";
    return module;
  }
  const std::string file = Quoted(found->string());
  // Bound at once, so a module that does not fit fails here rather than in the middle of a game.
  void* handle = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    module.problem = "cannot load the window module " + file + ": " + LoadError();
    return module;
  }
  const auto* build = static_cast<const char*>(dlsym(handle, "orchard_window_build"));
  if (!build || std::strcmp(build, ORCHARD_BUILD_ID) != 0) {
    module.problem =
        "the window module " + file + " belongs to " +
        (build ? "another build of the game (" + Quoted(build) + ")" : std::string("no build of the game")) +
        ", not to this one (" + ORCHARD_BUILD_ID + "); reinstall the game";
    return module;
  }
  module.runWindow = reinterpret_cast<decltype(module.runWindow)>(dlsym(handle, "orchard_window_run"));
  module.runHeadless = reinterpret_cast<decltype(module.runHeadless)>(dlsym(handle, "orchard_window_run_headless"));
  if (!module.runWindow || !module.runHeadless)
    module.problem = "the window module " + file + " lacks its entries; reinstall the game";
  return module;
}

WindowModule LoadWindowModule() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return LoadWindowModule(error ? fs::path() : self);
}

}  // namespace orchard::app
