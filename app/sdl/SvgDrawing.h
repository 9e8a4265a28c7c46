#pragma once
// An SVG picture drawn to pixels with librsvg and cairo, the heaviest libraries of the front
// end (some 13 MB resident). The game does not link them: they are loaded into the process
// at the first picture that is not read back from the raster cache on disk
// (app/sdl/RasterCache.h), so a start whose pictures are all on disk, and every headless
// run that draws nothing, maps neither. Nothing here knows SDL.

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

class SvgDocument;  // a parsed picture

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

// The drawing functions, their libraries loaded at the first call (which waits for a load
// under way); null when they cannot be, which is then said once on stderr.
const SvgDrawing* Drawing();
// Whether Drawing() returns without waiting. With `startLoading`, a call starts loading the
// libraries on a thread of their own; without, none does.
bool DrawingReady(bool startLoading = true);

}  // namespace orchard::app
