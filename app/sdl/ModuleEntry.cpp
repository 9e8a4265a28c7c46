// The entries of the window module (app/WindowModule.h): the window, and headless runs
// that draw screenshots. The executable reaches nothing else of app/sdl/.

#include "BuildIdentity.h"
#include "app/Headless.h"
#include "app/WindowModule.h"
#include "app/sdl/Screenshot.h"
#include "app/sdl/Window.h"
#include "app/sdl/svg/SvgDrawing.h"

extern "C" {

const char orchard_window_build[] = ORCHARD_BUILD_ID;

int orchard_window_run(const orchard::app::Options* options) { return orchard::app::RunWindow(*options); }

int orchard_window_run_headless(const orchard::app::Options* options) {
  // Every screenshot draws its pictures: without the drawing (said why) there is none to take.
  if (!orchard::app::Drawing()) return 1;
  orchard::app::Screenshots screenshots(*options);
  return orchard::app::RunHeadless(*options, &screenshots);
}
}
