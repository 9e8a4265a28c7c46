// The drawing linked in, for the tests and benchmarks of the front end (app/sdl/svg/SvgDrawing.h).

#include "app/sdl/svg/SvgDrawing.h"

namespace orchard::app {

const SvgDrawing* Drawing() { return orchard_svg_drawing(); }

bool DrawingReady(bool) { return true; }

}  // namespace orchard::app
