/*
 * Parses SVG text with librsvg, draws it through cairo into ARGB rasters and hands the functions
 * that do so to callers as one constant table. A caller parses once, draws the document as often
 * as it likes and releases it last. Each draw makes a fresh cairo surface, takes the premultiplied
 * alpha out in place, and passes the surface on as the owner of the returned pixels. Symmetry
 * detection uses the same rendering but compares the rasters while still premultiplied.
 */
#include "app/sdl/svg/SvgDrawing.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "BuildIdentity.h"

namespace orchard::app {

class SvgDocument {
 public:
  // Takes over the caller's reference to the handle and drops it on destruction; a copy would drop
  // it twice, so copying is deleted.
  explicit SvgDocument(RsvgHandle* parsed) : handle(parsed) {}
  ~SvgDocument() { g_object_unref(handle); }
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  RsvgHandle* const handle;
};

namespace {

struct IntrinsicSize {
  double width = 0, height = 0;
};

// Both sides of the result are above zero, which RenderUpright relies on when it divides by them.
// A picture with no usable pixel size but a viewBox of 24 x 24 counts as 24 x 24.
IntrinsicSize SizeOf(RsvgHandle* handle) {
  IntrinsicSize size;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height) && size.width > 0 && size.height > 0)
    return size;
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return {viewBox.width, viewBox.height};
  return {100, 100};  // a picture without any size: a square like the rest
}

// Cairo keeps premultiplied alpha; SDL's blending (and tinting) wants it straight.
// Returns whether every pixel is opaque.
bool Unpremultiply(unsigned char* data, int width, int height, int stride) {
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Opaque pixels are the same in both forms, and clear ones must be skipped because the
      // division below is by alpha.
      if (a == 255) continue;
      opaque = false;
      if (a == 0) continue;
      // Adding a / 2 rounds to nearest: a stored 64 under alpha 128 gives (16320 + 64) / 128 =
      // 128. The cap keeps a channel larger than its alpha from spilling into its neighbour's
      // bits.
      auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  return opaque;
}

cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // On failure cairo returns an error surface, not null, so the status has to be checked.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

// The picture stretched over width x height, the part of it that a box of boxWidth x
// boxHeight from (left, top) holds.
cairo_surface_t* RenderUpright(RsvgHandle* source, const std::string& name, const RasterPlacement& at) {
  cairo_surface_t* surface = NewSurface(at.boxWidth, at.boxHeight);
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface);
  const IntrinsicSize size = SizeOf(source);
  // Translating before scaling keeps left and top in raster pixels: at scale 2 with left 50,
  // picture x 40 lands at 40 * 2 - 50 = 30.
  cairo_translate(cr, -at.left, -at.top);
  cairo_scale(cr, at.width / size.width, at.height / size.height);
  const RsvgRectangle viewport{0, 0, size.width, size.height};
  GError* error = nullptr;
  // A failed render is only reported; the surface still goes back with whatever was drawn, so null
  // keeps meaning out of memory.
  if (!rsvg_handle_render_document(source, cr, &viewport, &error)) {
    std::fprintf(stderr, "orchard: picture \"%s\" did not draw: %s\n", name.c_str(), error ? error->message : "");
    if (error) g_error_free(error);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

// The picture drawn with premultiplied alpha; null when out of memory. A turned one is
// the upright raster turned once, smoothly, onto its box.
cairo_surface_t* Render(RsvgHandle* source, const std::string& name, const RasterPlacement& at) {
  if (at.radians == 0) return RenderUpright(source, name, at);
  // The box defaults to the picture's own size here, so the whole picture is drawn before it is
  // turned.
  cairo_surface_t* upright = RenderUpright(source, name, {at.width, at.height});
  if (!upright) return nullptr;
  cairo_surface_t* surface = NewSurface(at.boxWidth, at.boxHeight);
  if (surface) {
    cairo_t* cr = cairo_create(surface);
    // Cairo applies these to the picture last one first: its centre moves to the origin, it turns
    // there, then it moves to the centre of the box.
    cairo_translate(cr, at.boxWidth * 0.5, at.boxHeight * 0.5);
    cairo_rotate(cr, at.radians);
    cairo_translate(cr, -at.width * 0.5, -at.height * 0.5);
    cairo_set_source_surface(cr, upright, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(upright);
  return surface;
}

// The caller owns the result and gives it back through Release.
SvgDocument* Parse(std::string_view text, std::string* whyNot) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle && whyNot) *whyNot = error ? error->message : "not a picture";
  if (error) g_error_free(error);
  return handle ? new SvgDocument(handle) : nullptr;
}

void Release(SvgDocument* document) { delete document; }

DrawnPixels Draw(SvgDocument& document, const std::string& name, const RasterPlacement& at) {
  cairo_surface_t* surface = Render(document.handle, name, at);
  if (!surface) return {};
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool opaque = Unpremultiply(data, at.boxWidth, at.boxHeight, stride);
  // The pixels live inside the surface, so the deleter destroys it when the last copy of the owner
  // goes.
  return {data, stride, opaque, std::shared_ptr<const void>(surface, [](const void* drawn) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(const_cast<void*>(drawn)));
          })};
}

int TurnSymmetry(SvgDocument& document, const std::string& name) {
  constexpr int kSide = 64;
  cairo_surface_t* still = Render(document.handle, name, {kSide, kSide});
  if (!still) return 1;
  int found = 1;
  // Tried from the most turns down, so the first match is the largest: six even spokes fail at 12,
  // 10 and 8 and match at 6. A plain disc matches at 12 at once.
  for (const int turns : {12, 10, 8, 6, 5, 4, 3, 2}) {
    cairo_surface_t* turned = Render(document.handle, name, {kSide, kSide, 2 * std::numbers::pi / turns});
    if (!turned) break;
    // Alike within a few levels of 255 on average: a turned raster is a little blurred.
    const unsigned char* a = cairo_image_surface_get_data(still);
    const unsigned char* b = cairo_image_surface_get_data(turned);
    const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(still)) * kSide;
    long difference = 0;
    for (std::size_t i = 0; i < bytes; ++i) difference += std::abs(a[i] - b[i]);
    cairo_surface_destroy(turned);
    if (static_cast<double>(difference) / static_cast<double>(bytes) < 5) {
      found = turns;
      break;
    }
  }
  cairo_surface_destroy(still);
  return found;
}

std::string WritePng(const unsigned char* pixels, int width, int height, int stride, const std::string& file) {
  // Cairo's ARGB32 is ARGB words in memory, as given; writing only reads them.
  cairo_surface_t* image = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                               width, height, stride);
  // A surface that could not be created carries its error into this status, so one check covers
  // both steps.
  const cairo_status_t status = cairo_surface_write_to_png(image, file.c_str());
  cairo_surface_destroy(image);
  return status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
}

// Filled by position, so the order must follow the fields of SvgDrawing.
constexpr SvgDrawing kDrawing{Parse, Release, Draw, TurnSymmetry, WritePng};

}  // namespace

}  // namespace orchard::app

extern "C" {

// The header's extern declaration gives this constant external linkage; without it a const would
// stay local and could not be found by name.
const char orchard_svg_build[] = ORCHARD_BUILD_ID;

const orchard::app::SvgDrawing* orchard_svg_drawing() { return &orchard::app::kDrawing; }
}
