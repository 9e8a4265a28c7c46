#include "app/sdl/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

namespace orchard::app {

namespace {

struct IntrinsicSize {
  double width = 0, height = 0;
};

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
      if (a == 255) continue;
      opaque = false;
      if (a == 0) continue;
      auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  return opaque;
}

// The box of the pixels that are not wholly transparent (straight alpha); empty when none is.
SDL_Rect VisibleBox(const unsigned char* data, int width, int height, int stride) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x)
      if (row[x] >> 24) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  return right < 0 ? SDL_Rect{0, 0, 1, 1} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// The largest box inset alike from each side of `visible` whose pixels are all opaque,
// where that is worth copying apart from the rest (a board's panel, a button's face);
// else empty. Straight alpha.
SDL_Rect SolidBox(const unsigned char* data, int stride, const SDL_Rect& visible) {
  constexpr int kLeastSide = 64;
  if (visible.w < kLeastSide || visible.h < kLeastSide) return {};
  auto opaque = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24 == 255; };
  // Each row's opaque run through the middle column, [from, to); empty where that pixel is not opaque.
  const int middle = visible.x + visible.w / 2;
  std::vector<int> from(static_cast<std::size_t>(visible.h)), to(from.size());
  for (int row = 0; row < visible.h; ++row) {
    const int y = visible.y + row;
    int left = middle, right = middle;
    if (opaque(middle, y)) {
      while (left > visible.x && opaque(left - 1, y)) --left;
      while (right < visible.x + visible.w && opaque(right, y)) ++right;
    }
    from[static_cast<std::size_t>(row)] = left;
    to[static_cast<std::size_t>(row)] = right;
  }
  // An inset that works leaves every larger one working: the smallest by halving.
  auto works = [&](int inset) {
    for (int row = inset; row < visible.h - inset; ++row)
      if (from[static_cast<std::size_t>(row)] > visible.x + inset ||
          to[static_cast<std::size_t>(row)] < visible.x + visible.w - inset)
        return false;
    return true;
  };
  int low = 0, high = std::min(visible.w, visible.h) / 2;  // high: an empty box, which always works
  while (low < high) {
    const int inset = (low + high) / 2;
    if (works(inset))
      high = inset;
    else
      low = inset + 1;
  }
  const SDL_Rect box{visible.x + low, visible.y + low, visible.w - 2 * low, visible.h - 2 * low};
  // Worth the extra copies only when it spares a good share of the blending.
  if (box.w < kLeastSide || box.h < kLeastSide || 4 * box.w * box.h < visible.w * visible.h) return {};
  return box;
}

cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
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
  cairo_translate(cr, -at.left, -at.top);
  cairo_scale(cr, at.width / size.width, at.height / size.height);
  const RsvgRectangle viewport{0, 0, size.width, size.height};
  GError* error = nullptr;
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
  cairo_surface_t* upright = RenderUpright(source, name, {at.width, at.height});
  if (!upright) return nullptr;
  cairo_surface_t* surface = NewSurface(at.boxWidth, at.boxHeight);
  if (surface) {
    cairo_t* cr = cairo_create(surface);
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

// The picture on its raster, with straight alpha; null when out of memory.
cairo_surface_t* DrawPicture(RsvgHandle* source, const std::string& name, const RasterPlacement& at, bool* opaque) {
  cairo_surface_t* surface = Render(source, name, at);
  if (surface)
    *opaque = Unpremultiply(cairo_image_surface_get_data(surface), at.boxWidth, at.boxHeight,
                            cairo_image_surface_get_stride(surface));
  return surface;
}

}  // namespace

void SvgPicture::SayUnreadable(const std::string& name, const std::string& why) {
  // The parser's reasons may end a line, or hold several: said in one.
  std::string line = why;
  std::replace(line.begin(), line.end(), '\n', ' ');
  line.erase(line.find_last_not_of(' ') + 1);
  std::fprintf(stderr, "orchard: picture \"%s\" cannot be read (%s); drawing a plain rectangle\n", name.c_str(),
               line.c_str());
}

std::unique_ptr<SvgPicture> SvgPicture::Load(const std::filesystem::path& file, std::string name, std::string* whyNot,
                                             RasterCache* cache) {
  std::unique_ptr<SvgPicture> picture(new SvgPicture(std::move(name)));
  if (cache && cache->Usable()) {
    // Rasters on disk are found by the text they were drawn from, which is parsed only
    // when one is not there.
    std::ifstream in(file, std::ios::binary);
    picture->text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in && !picture->text_.empty()) {
      picture->cache_ = cache;
      picture->contentHash_ = RasterCache::HashOf(picture->text_);
      picture->contentLength_ = picture->text_.size();
      return picture;
    }
    picture->text_.clear();
  }
  GError* error = nullptr;
  picture->handle_ = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!picture->handle_) {
    if (whyNot) *whyNot = error ? error->message : file.string();
    if (error) g_error_free(error);
    return nullptr;
  }
  return picture;
}

RsvgHandle* SvgPicture::Handle() const {
  if (handle_ || text_.empty()) return handle_;
  GError* error = nullptr;
  handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text_.data()), text_.size(), &error);
  if (!handle_) SayUnreadable(name_, error ? error->message : "not a picture");
  if (error) g_error_free(error);
  text_ = {};  // parsed once, whatever came of it
  return handle_;
}

RasterKey SvgPicture::KeyOf(const RasterPlacement& at) const {
  return {contentHash_, contentLength_, at.width, at.height, at.boxWidth, at.boxHeight, at.radians};
}

SvgPicture::~SvgPicture() {
  if (handle_) g_object_unref(handle_);
}

std::optional<Texture> SvgPicture::Rasterise(SDL_Renderer* renderer, const RasterPlacement& at) const {
  // Not a part of a picture: a key on disk does not say which part.
  const bool part = at.radians == 0 && (at.boxWidth != at.width || at.boxHeight != at.height);
  const bool cached = cache_ && !part && at.boxWidth * at.boxHeight >= kLeastCachedPixels;
  std::optional<RasterPixels> pixels = cached ? cache_->Find(KeyOf(at)) : std::nullopt;
  if (!pixels) {
    bool opaque = false;
    cairo_surface_t* surface = Handle() ? DrawPicture(handle_, name_, at, &opaque) : nullptr;
    if (!surface) return std::nullopt;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Software drawing pays for every pixel it blends, the wholly transparent ones too.
    pixels = RasterPixels{data, stride, opaque, VisibleBox(data, at.boxWidth, at.boxHeight, stride),
                          std::shared_ptr<const void>(surface, [](const void* drawn) {
                            cairo_surface_destroy(static_cast<cairo_surface_t*>(const_cast<void*>(drawn)));
                          })};
    if (cached) cache_->Store(KeyOf(at), *pixels);
  }
  Texture texture{nullptr, at.boxWidth, at.boxHeight, pixels->opaque, pixels->visible};
  if (!texture.opaque) texture.solid = SolidBox(pixels->data, pixels->stride, texture.visible);
  texture.texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, at.boxWidth, at.boxHeight);
  if (texture.texture) SDL_UpdateTexture(texture.texture, nullptr, pixels->data, pixels->stride);
  return texture;
}

SDL_Surface* SvgPicture::Surface(int width, int height) const {
  bool opaque = false;
  cairo_surface_t* drawn = Handle() ? DrawPicture(handle_, name_, RasterPlacement{width, height}, &opaque) : nullptr;
  if (!drawn) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) {
    const auto* from = cairo_image_surface_get_data(drawn);
    const int stride = cairo_image_surface_get_stride(drawn);
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch, from + y * stride,
                  static_cast<std::size_t>(width) * 4);
  }
  cairo_surface_destroy(drawn);
  return surface;
}

int SvgPicture::TurnSymmetry() const {
  constexpr int kSide = 64;
  cairo_surface_t* still = Handle() ? Render(handle_, name_, {kSide, kSide}) : nullptr;
  if (!still) return 1;
  int found = 1;
  for (const int turns : {12, 10, 8, 6, 5, 4, 3, 2}) {
    cairo_surface_t* turned = Render(handle_, name_, {kSide, kSide, 2 * std::numbers::pi / turns});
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

SDL_Surface* PictureSurface(const std::filesystem::path& directory, const std::string& name, int width, int height) {
  const auto picture = SvgPicture::Load(directory / (name + ".svg"), name, nullptr);
  return picture ? picture->Surface(width, height) : nullptr;
}

}  // namespace orchard::app
