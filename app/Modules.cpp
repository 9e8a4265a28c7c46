/*
 * Finds a shared library by the executable's location, loads it and resolves the symbols asked
 * for. OpenModule drives the steps in order: ModulePlaces lists candidates, FindModule takes the
 * first regular file, dlopen loads it, and BuildProblem compares its build text before the entries
 * are looked up. The first step to fail ends the work with a one-line problem and an empty entry
 * list.
 */
#include "app/Modules.h"

#include <dlfcn.h>

#include <algorithm>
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
  // dlerror clears the error it reports, so it is called once and its text copied; it returns null
  // when no error is pending.
  const char* error = dlerror();
  std::string text = error ? error : "unknown error";
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// The result points into `places`, which has to outlive it. The error_code form makes a place that
// cannot be examined count as holding no file instead of throwing.
const fs::path* FirstFile(const std::vector<fs::path>& places) {
  for (const fs::path& place : places) {
    std::error_code error;
    if (fs::is_regular_file(place, error)) return &place;
  }
  return nullptr;
}

}  // namespace

// The empty path returned on failure is not absolute, so ModulePlaces gives no places and
// FindModule reports the location as unknown.
fs::path ThisExecutable() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self;
}

std::vector<fs::path> ModulePlaces(const fs::path& executable, const char* file) {
  // A relative place would be looked up from the current directory, or by dlopen's search.
  if (!executable.is_absolute()) return {};
  std::error_code error;
  // Links are resolved first, so an executable started through a link in /usr/bin is searched for
  // beside its real file. If that fails, the path as given is used.
  const fs::path real = fs::weakly_canonical(executable, error);
  const fs::path directory = (error ? executable : real).parent_path();
  return {directory / file, (directory / ORCHARD_INSTALLED_MODULES / file).lexically_normal()};
}

FoundModule FindModule(const fs::path& executable, const ModuleFile& module) {
  const std::string what = module.what;
  const std::vector<fs::path> places = ModulePlaces(executable, module.file);
  if (places.empty())
    return {{},
            "cannot find " + what + ": where the executable lives is unknown (" + Quoted(executable.string()) + ")"};
  const fs::path* found = FirstFile(places);
  if (!found) return {{}, "cannot find " + what + ": looked for " + Places(places) + "; " + module.whenMissing};
  return {*found, {}};
}

std::string BuildProblem(const ModuleFile& module, const fs::path& file, const char* build) {
  if (build && std::strcmp(build, ORCHARD_BUILD_ID) == 0) return {};
  return std::string(module.what) + " " + Quoted(file.string()) + " belongs to " +
         (build ? "another build of the game (" + Quoted(build) + ")" : std::string("no build of the game")) +
         ", not to this one (" + ORCHARD_BUILD_ID + "); reinstall the game";
}

OpenedModule OpenModule(const fs::path& executable, const ModuleFile& module,
                        std::initializer_list<const char*> entries) {
  OpenedModule opened;
  const FoundModule found = FindModule(executable, module);
  if (found.file.empty()) {
    opened.problem = found.problem;
    return opened;
  }
  const std::string what = module.what, file = Quoted(found.file.string());
  // Bound at once, so a module that does not fit fails here rather than in the middle of a game.
  void* handle = dlopen(found.file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    opened.problem = "cannot load " + what + " " + file + ": " + LoadError();
    return opened;
  }
  // dlsym gives the symbol's own address, so the module has to export the build as a character
  // array, not as a pointer to one. A missing symbol gives null, which BuildProblem words as "no
  // build of the game".
  opened.problem = BuildProblem(module, found.file, static_cast<const char*>(dlsym(handle, module.buildSymbol)));
  if (!opened.problem.empty()) return opened;
  // Null results are pushed too, so positions match `entries`; a single null then empties the
  // list, and no caller gets a partly filled one.
  for (const char* entry : entries) opened.entries.push_back(dlsym(handle, entry));
  if (std::find(opened.entries.begin(), opened.entries.end(), nullptr) != opened.entries.end()) {
    opened.entries.clear();
    opened.problem = what + " " + file + " lacks its entries; reinstall the game";
  }
  return opened;
}

}  // namespace orchard::app
