#include "app/sdl/SvgDrawing.h"

#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <numbers>

#include "engine/Quoted.h"

namespace orchard::app {

namespace {

// The functions of librsvg and cairo (and of GLib under them) the drawing calls, looked up
// in the libraries once they are loaded: the headers give their types, nothing links them.
#define ORCHARD_SVG_FUNCTIONS(X)              \
  X(rsvg_handle_new_from_data)                \
  X(rsvg_handle_get_intrinsic_size_in_pixels) \
  X(rsvg_handle_get_intrinsic_dimensions)     \
  X(rsvg_handle_render_document)              \
  X(g_object_unref)                           \
  X(g_error_free)                             \
  X(cairo_image_surface_create)               \
  X(cairo_image_surface_create_for_data)      \
  X(cairo_image_surface_get_data)             \
  X(cairo_image_surface_get_stride)           \
  X(cairo_surface_status)                     \
  X(cairo_surface_flush)                      \
  X(cairo_surface_destroy)                    \
  X(cairo_surface_write_to_png)               \
  X(cairo_status_to_string)                   \
  X(cairo_create)                             \
  X(cairo_destroy)                            \
  X(cairo_translate)                          \
  X(cairo_scale)                              \
  X(cairo_rotate)                             \
  X(cairo_set_source_surface)                 \
  X(cairo_get_source)                         \
  X(cairo_pattern_set_filter)                 \
  X(cairo_paint)

struct Library {
#define ORCHARD_SVG_POINTER(name) decltype(&::name) name = nullptr;
  ORCHARD_SVG_FUNCTIONS(ORCHARD_SVG_POINTER)
#undef ORCHARD_SVG_POINTER
};

// librsvg brings cairo and GLib, where the rest are found. Never unloaded: GLib keeps
// state until the process exits. False, said once, when it cannot be loaded whole.
bool Load(Library& library) {
  constexpr const char* kFile = "librsvg-2.so.2";
  void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
  const char* missing = handle ? nullptr : kFile;
#define ORCHARD_SVG_LOOK_UP(name)                                                  \
  if (handle && !missing) {                                                        \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    if (!library.name) missing = #name;                                            \
  }
  ORCHARD_SVG_FUNCTIONS(ORCHARD_SVG_LOOK_UP)
#undef ORCHARD_SVG_LOOK_UP
  if (!missing) return true;
  std::fprintf(stderr, "orchard: cannot draw the pictures: %s is missing (%s); install librsvg2-2\n", missing,
               handle ? "not in librsvg" : dlerror());
  return false;
}

Library lib;  // filled once, by the load

}  // namespace

class SvgDocument {
 public:
  explicit SvgDocument(RsvgHandle* parsed) : handle(parsed) {}
  ~SvgDocument() { lib.g_object_unref(handle); }
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  RsvgHandle* const handle;
};

namespace {

struct IntrinsicSize {
  double width = 0, height = 0;
};

IntrinsicSize SizeOf(RsvgHandle* handle) {
  IntrinsicSize size;
  if (lib.rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height) && size.width > 0 &&
      size.height > 0)
    return size;
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  lib.rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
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
      if (a == 255) continue;
      opaque = false;
      if (a == 0) continue;
      auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  return opaque;
}

cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* surface = lib.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (lib.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  lib.cairo_surface_destroy(surface);
  return nullptr;
}

// The picture stretched over width x height, the part of it that a box of boxWidth x
// boxHeight from (left, top) holds.
cairo_surface_t* RenderUpright(RsvgHandle* source, const std::string& name, const RasterPlacement& at) {
  cairo_surface_t* surface = NewSurface(at.boxWidth, at.boxHeight);
  if (!surface) return nullptr;
  cairo_t* cr = lib.cairo_create(surface);
  const IntrinsicSize size = SizeOf(source);
  lib.cairo_translate(cr, -at.left, -at.top);
  lib.cairo_scale(cr, at.width / size.width, at.height / size.height);
  const RsvgRectangle viewport{0, 0, size.width, size.height};
  GError* error = nullptr;
  if (!lib.rsvg_handle_render_document(source, cr, &viewport, &error)) {
    // The library's words may hold bytes of the file: escaped, as every echo is.
    std::fprintf(stderr, "orchard: picture \"%s\" did not draw: %s\n", name.c_str(),
                 engine::Quoted(error ? error->message : "").c_str());
    if (error) lib.g_error_free(error);
  }
  lib.cairo_destroy(cr);
  lib.cairo_surface_flush(surface);
  return surface;
}

// The picture drawn with premultiplied alpha; null when out of memory. A turned one is
// the upright raster turned once, smoothly, onto its box.
cairo_surface_t* Render(RsvgHandle* source, const std::string& name, const RasterPlacement& at) {
  if (at.radians == 0) return RenderUpright(source, name, at);
  cairo_surface_t* upright = RenderUpright(source, name, {at.width, at.height});
  if (!upright) return nullptr;
  cairo_surface_t* surface = NewSurface(at.boxWidth, at.boxHeight);
  if (surface) {
    cairo_t* cr = lib.cairo_create(surface);
    lib.cairo_translate(cr, at.boxWidth * 0.5, at.boxHeight * 0.5);
    lib.cairo_rotate(cr, at.radians);
    lib.cairo_translate(cr, -at.width * 0.5, -at.height * 0.5);
    lib.cairo_set_source_surface(cr, upright, 0, 0);
    lib.cairo_pattern_set_filter(lib.cairo_get_source(cr), CAIRO_FILTER_GOOD);
    lib.cairo_paint(cr);
    lib.cairo_destroy(cr);
    lib.cairo_surface_flush(surface);
  }
  lib.cairo_surface_destroy(upright);
  return surface;
}

SvgDocument* Parse(std::string_view text, std::string* whyNot) {
  GError* error = nullptr;
  RsvgHandle* handle = lib.rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle && whyNot) *whyNot = error ? error->message : "not a picture";
  if (error) lib.g_error_free(error);
  return handle ? new SvgDocument(handle) : nullptr;
}

void Release(SvgDocument* document) { delete document; }

DrawnPixels Draw(SvgDocument& document, const std::string& name, const RasterPlacement& at) {
  cairo_surface_t* surface = Render(document.handle, name, at);
  if (!surface) return {};
  unsigned char* data = lib.cairo_image_surface_get_data(surface);
  const int stride = lib.cairo_image_surface_get_stride(surface);
  const bool opaque = Unpremultiply(data, at.boxWidth, at.boxHeight, stride);
  return {data, stride, opaque, std::shared_ptr<const void>(surface, [](const void* drawn) {
            lib.cairo_surface_destroy(static_cast<cairo_surface_t*>(const_cast<void*>(drawn)));
          })};
}

int TurnSymmetry(SvgDocument& document, const std::string& name) {
  constexpr int kSide = 64;
  cairo_surface_t* still = Render(document.handle, name, {kSide, kSide});
  if (!still) return 1;
  int found = 1;
  for (const int turns : {12, 10, 8, 6, 5, 4, 3, 2}) {
    cairo_surface_t* turned = Render(document.handle, name, {kSide, kSide, 2 * std::numbers::pi / turns});
    if (!turned) break;
    // Alike within a few levels of 255 on average: a turned raster is a little blurred.
    const unsigned char* a = lib.cairo_image_surface_get_data(still);
    const unsigned char* b = lib.cairo_image_surface_get_data(turned);
    const std::size_t bytes = static_cast<std::size_t>(lib.cairo_image_surface_get_stride(still)) * kSide;
    long difference = 0;
    for (std::size_t i = 0; i < bytes; ++i) difference += std::abs(a[i] - b[i]);
    lib.cairo_surface_destroy(turned);
    if (static_cast<double>(difference) / static_cast<double>(bytes) < 5) {
      found = turns;
      break;
    }
  }
  lib.cairo_surface_destroy(still);
  return found;
}

std::string WritePng(const unsigned char* pixels, int width, int height, int stride, const std::string& file) {
  // Cairo's ARGB32 is ARGB words in memory, as given; writing only reads them.
  cairo_surface_t* image = lib.cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, width, height, stride);
  const cairo_status_t status = lib.cairo_surface_write_to_png(image, file.c_str());
  lib.cairo_surface_destroy(image);
  return status == CAIRO_STATUS_SUCCESS ? "" : lib.cairo_status_to_string(status);
}

constexpr SvgDrawing kDrawing{Parse, Release, Draw, TurnSymmetry, WritePng};

// The load, started by the first call that asks for it.
std::once_flag started;
std::shared_future<bool> loading;
std::atomic<bool> begun{false};  // `loading` is set

void StartLoading() {
  std::call_once(started, [] {
    loading = std::async(std::launch::async, [] { return Load(lib); }).share();
    begun = true;
  });
}

}  // namespace

const SvgDrawing* Drawing() {
  StartLoading();
  return loading.get() ? &kDrawing : nullptr;
}

bool DrawingReady(bool startLoading) {
  if (startLoading) StartLoading();
  return begun && loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace orchard::app
