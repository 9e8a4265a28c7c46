#pragma once
// Code the executable loads at run time, as modules of its own build: the window front end
// (app/WindowModule.h) and the pictures' drawing (app/sdl/svg/SvgDrawing.h), which the
// window's picture process loads; that process is found the same way.
// A module is looked for only relative to the executable's real path: beside it (a build
// tree), then in the install's private library directory. Nothing else chooses it: no
// variable, no current directory. It is run only when it names the executable's very own
// build (the version and a hash of the sources, ORCHARD_BUILD_ID), read before anything of
// it is called, and it is never unloaded (the libraries under it keep their state until
// the process exits).

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace orchard::app {

struct ModuleFile {
  const char* file;         // "orchard-window.so"
  const char* what;         // as a problem names it: "the window module"
  const char* buildSymbol;  // the NUL-terminated build it belongs to
  const char* whenMissing;  // said after the places looked: what a player may do
};

struct OpenedModule {
  std::vector<void*> entries;  // the entries asked for, in order; none when there is a problem
  std::string problem;         // one line
};

// This process's executable as /proc/self/exe gives it; empty when that cannot be read.
std::filesystem::path ThisExecutable();
// The places tried for a module of an executable at `executable` (followed through links),
// in order; none when that is no absolute path.
std::vector<std::filesystem::path> ModulePlaces(const std::filesystem::path& executable, const char* file);
struct FoundModule {
  std::filesystem::path file;  // empty when there is a problem
  std::string problem;         // one line
};
// The first of the places that holds the module's file.
FoundModule FindModule(const std::filesystem::path& executable, const ModuleFile& module);
// What is wrong with the module `file` that names `build` (null: none); "" when it is this build.
std::string BuildProblem(const ModuleFile& module, const std::filesystem::path& file, const char* build);
// The module of this build from the first place that holds one, with these entries.
OpenedModule OpenModule(const std::filesystem::path& executable, const ModuleFile& module,
                        std::initializer_list<const char*> entries);

}  // namespace orchard::app
