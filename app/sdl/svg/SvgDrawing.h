#pragma once
// An SVG picture drawn to pixels with librsvg and cairo: the one part of the front end
// that links them, and the heaviest (some 12 MB of libraries resident). It is a module of
// its own, orchard-svg.so, which the window's picture process loads (orchard-pictures,
// app/sdl/svg/PictureServer.cpp, started at the first picture the window must draw rather
// than read back from its raster cache on disk, app/sdl/RasterCache.h), so the window maps
// neither library. The tests and benchmarks link it in. Nothing here knows SDL: the module
// links only what drawing needs.

#include <memory>
#include <string>
#include <string_view>

namespace orchard::app {

// Where a picture goes on its raster: stretched over width x height, turned clockwise on
// screen by `radians` about the centre of a boxWidth x boxHeight raster.
struct RasterPlacement {
  int width, height;
  double radians = 0;
  int boxWidth = width, boxHeight = height;
  // Upright, a box smaller than the picture holds the part of it from this corner on.
  int left = 0, top = 0;
};

// A raster drawn: boxWidth x boxHeight ARGB pixels with straight alpha, rows `stride`
// bytes apart, kept while `owner` is.
struct DrawnPixels {
  const unsigned char* data = nullptr;  // null: out of memory
  int stride = 0;
  bool opaque = false;  // every pixel is
  std::shared_ptr<const void> owner;
};

class SvgDocument;  // a parsed picture, the module's own

// What the module does, as one table of functions: the executable and the window module
// run only the module of their own build (app/Modules.h), so its types are theirs.
struct SvgDrawing {
  // The picture of an SVG text; null, with why in *whyNot, when the text does not parse.
  SvgDocument* (*parse)(std::string_view text, std::string* whyNot);
  void (*release)(SvgDocument* document);
  // The picture at that placement; no data when out of memory. `name` names the picture in
  // the line said when it does not draw whole.
  DrawnPixels (*draw)(SvgDocument& document, const std::string& name, const RasterPlacement& at);
  // The most turns of a whole circle that leave the picture as it was (a wheel of twelve
  // spokes: 12), at most 12; 1 when no turn but the whole one does.
  int (*turnSymmetry)(SvgDocument& document, const std::string& name);
  // Writes width x height ARGB pixels (straight alpha) as a PNG file; "" or why not.
  std::string (*writePng)(const unsigned char* pixels, int width, int height, int stride, const std::string& file);
};

inline constexpr const char* kSvgModuleFile = "orchard-svg.so";

// The drawing functions, reached at the first call (linked in, the module loaded, or the
// picture process started, which this call waits for); null when that cannot be, which is
// then said once on stderr.
const SvgDrawing* Drawing();
// Whether Drawing() and the drawing return without waiting. With `startLoading`, a call
// starts loading the module, or the process, in the background; without, none does.
bool DrawingReady(bool startLoading = true);

}  // namespace orchard::app

// The module's whole surface.
extern "C" {
// The build the module belongs to, NUL-terminated.
extern const char orchard_svg_build[];
const orchard::app::SvgDrawing* orchard_svg_drawing();
}
