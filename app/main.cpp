/*
 * Turns the command line into one action and an exit status: a text printed at once, a headless
 * run or the window. The checks run in order and the first that applies returns, so --help wins
 * over a run asked for beside it.
 */
#include <cstdio>
#include <iostream>

#include "app/AssetDirectory.h"
#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/NativeStart.h"
#ifdef ORCHARD_WINDOW
#include "app/sdl/Screenshot.h"
#include "app/sdl/SvgDrawing.h"
#include "app/sdl/Window.h"
#endif

int main(int argc, char** argv) {
  using namespace orchard::app;
  // Skips the program's name; with argc 1 both ends meet and the list is empty.
  const ParseResult parsed = ParseCommandLine({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "orchard: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::cout << HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "orchard " << ORCHARD_VERSION << "\n";
    return 0;
  }
  if (options.link) {
    std::string link;
    if (const std::string error = LinkOfJournal(options, link); !error.empty()) {
      std::fprintf(stderr, "orchard: %s\n", error.c_str());
      return 2;
    }
    std::cout << link << "\n";
    return 0;
  }
  // Stays ahead of the picture check, so a run that draws nothing starts without pictures.
  if (options.headless && options.screenshots.empty()) return RunHeadless(options, nullptr);
#ifdef ORCHARD_WINDOW
  // Nothing is drawn without the pictures: say where they were looked for instead.
  if (const AssetSearch assets = FindAssetDirectory(); !assets.found) {
    std::fprintf(stderr, "orchard: %s\n", assets.Problem().c_str());
    return 1;
  }
  if (!options.headless) return RunWindow(options);
  // Every screenshot draws its pictures: without the drawing (said why) there is none to take.
  if (!Drawing()) return 1;
  Screenshots screenshots(options);
  return RunHeadless(options, &screenshots);
#else
  // Only a headless run with screenshots asked for gets here; the others returned above.
  if (options.headless) return RunHeadless(options, nullptr);
  std::fprintf(
      stderr, "orchard: this build has no window (built with ORCHARD_WINDOW=OFF); run it with --headless --frames N\n");
  return 2;
#endif
}
