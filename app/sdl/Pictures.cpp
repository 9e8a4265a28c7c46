#include "app/sdl/Pictures.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "app/AssetDirectory.h"

namespace orchard::app {

namespace {

constexpr int kLargestSide = 4096;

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

// Where a picture goes on its raster: stretched over width x height, turned clockwise on
// screen by `radians` about the centre of a box x box raster.
struct Placement {
  int width, height;
  double radians = 0;
  int boxWidth = width, boxHeight = height;
};

cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

cairo_surface_t* RenderUpright(RsvgHandle* source, const std::string& name, int width, int height) {
  cairo_surface_t* surface = NewSurface(width, height);
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface);
  const IntrinsicSize size = SizeOf(source);
  cairo_scale(cr, width / size.width, height / size.height);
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
cairo_surface_t* Render(RsvgHandle* source, const std::string& name, const Placement& at) {
  cairo_surface_t* upright = RenderUpright(source, name, at.width, at.height);
  if (!upright || at.radians == 0) return upright;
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
cairo_surface_t* DrawPicture(RsvgHandle* source, const std::string& name, const Placement& at, bool* opaque) {
  cairo_surface_t* surface = Render(source, name, at);
  if (surface)
    *opaque = Unpremultiply(cairo_image_surface_get_data(surface), at.boxWidth, at.boxHeight,
                            cairo_image_surface_get_stride(surface));
  return surface;
}

cairo_surface_t* DrawPicture(RsvgHandle* source, const std::string& name, int width, int height, bool* opaque) {
  return DrawPicture(source, name, Placement{width, height}, opaque);
}

// The most turns of a whole circle that leave the picture as it was (a wheel of twelve
// spokes: 12), at most 12; 1 when no turn but the whole one does.
int TurnSymmetry(RsvgHandle* source, const std::string& name) {
  constexpr int kSide = 64;
  cairo_surface_t* still = Render(source, name, {kSide, kSide});
  if (!still) return 1;
  int found = 1;
  for (const int turns : {12, 10, 8, 6, 5, 4, 3, 2}) {
    cairo_surface_t* turned = Render(source, name, {kSide, kSide, 2 * std::numbers::pi / turns});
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

}  // namespace

SDL_Surface* PictureSurface(const std::filesystem::path& directory, const std::string& name, int width, int height) {
  RsvgHandle* handle = rsvg_handle_new_from_file((directory / (name + ".svg")).c_str(), nullptr);
  if (!handle) return nullptr;
  bool opaque = false;
  cairo_surface_t* drawn = DrawPicture(handle, name, width, height, &opaque);
  g_object_unref(handle);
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

Pictures::Pictures(SDL_Renderer* renderer, std::filesystem::path assetDirectory, Sizing sizing)
    : renderer_(renderer), directory_(std::move(assetDirectory)), sizing_(sizing), maxSide_(kLargestSide) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) maxSide_ = std::min(maxSide_, info.max_texture_width);
    if (info.max_texture_height > 0) maxSide_ = std::min(maxSide_, info.max_texture_height);
  }
}

Pictures::~Pictures() {
  for (auto& [key, raster] : rasters_) SDL_DestroyTexture(raster.texture.texture);
  for (auto& [name, source] : sources_)
    if (source.handle) g_object_unref(source.handle);
}

std::filesystem::path Pictures::DefaultDirectory() { return FindAssetDirectory().found.value_or(""); }

int Pictures::CoarseSize(int pixels) {
  if (pixels <= 16) return std::max(1, (pixels + 3) / 4 * 4);
  const int step = static_cast<int>(std::bit_floor(static_cast<unsigned>(pixels))) / 4;
  return (pixels + step - 1) / step * step;
}

int Pictures::PassingSize(int pixels) { return CoarseSize(static_cast<int>(std::ceil(pixels * kLeastCover - 1e-9))); }

Pictures::Key Pictures::KeyOf(const Source& source, int width, int height, int step) {
  return static_cast<Key>(source.id) << 40 | static_cast<Key>(step) << kStepShift |
         static_cast<Key>(width) << kSideShift | static_cast<Key>(height);
}

Pictures::Source* Pictures::Find(const std::string& name) {
  if (auto it = sources_.find(name); it != sources_.end()) return &it->second;
  const std::filesystem::path file = directory_ / (name + ".svg");
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!handle) {
    std::fprintf(stderr, "orchard: picture \"%s\" cannot be read (%s); drawing a plain rectangle\n", name.c_str(),
                 error ? error->message : file.c_str());
    if (error) g_error_free(error);
  }
  Source& source = sources_[name];
  source = {handle, static_cast<std::uint32_t>(sources_.size()), name, 0};
  return &source;
}

Texture Pictures::Rasterised(Source& source, int width, int height, int step) {
  const Key key = KeyOf(source, width, height, step);
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Placement at{width, height};
  if (step > 0) {
    // Turned clockwise on screen, as the game's counter-clockwise turn looks with y down.
    at.radians = -StepDegrees(source, step - 1) * std::numbers::pi / 180;
    const double c = std::abs(std::cos(at.radians)), s = std::abs(std::sin(at.radians));
    at.boxWidth = static_cast<int>(std::ceil(width * c + height * s - 0.01));
    at.boxHeight = static_cast<int>(std::ceil(width * s + height * c - 0.01));
  }
  Texture texture{nullptr, at.boxWidth, at.boxHeight};
  cairo_surface_t* surface = DrawPicture(source.handle, source.name, at, &texture.opaque);
  if (!surface) return {};  // out of memory: the rectangle is drawn plain this frame
  width = at.boxWidth;
  height = at.boxHeight;
  // Software drawing pays for every pixel it blends, the wholly transparent ones too.
  texture.visible =
      VisibleBox(cairo_image_surface_get_data(surface), width, height, cairo_image_surface_get_stride(surface));
  texture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture.texture)
    SDL_UpdateTexture(texture.texture, nullptr, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  rasters_[key] = {texture, &source, bytes, frame_};
  bytes_ += bytes;
  ++source.rasters;
  return texture;
}

Pictures::Raster* Pictures::Covering(const Source& source, int width, int height, double leastCover) {
  Raster* nearest = nullptr;
  int nearestGap = 0;
  for (auto& [key, raster] : rasters_) {
    if (raster.source != &source || (key >> kStepShift & kStepMask) != 0) continue;
    if (raster.texture.width < width * leastCover || raster.texture.height < height * leastCover) continue;
    const int gap = std::abs(raster.texture.width - width) + std::abs(raster.texture.height - height);
    if (!nearest || gap < nearestGap) {
      nearest = &raster;
      nearestGap = gap;
    }
  }
  return nearest;
}

bool Pictures::Settled(Key key) {
  auto ask = std::find_if(asks_.begin(), asks_.end(), [key](const Ask& a) { return a.key == key; });
  if (ask == asks_.end()) {
    asks_.push_back({key, frame_, frame_});
    return false;
  }
  ask->last = frame_;
  return frame_ - ask->since >= kSettleFrames;
}

Texture Pictures::Get(const std::string& name, int width, int height) {
  Source* source = Find(name);
  if (!source->handle) return {};
  width = std::clamp(width, 1, maxSide_);
  height = std::clamp(height, 1, maxSide_);
  const Key key = KeyOf(*source, width, height, 0);
  if (sizing_ == Sizing::Exact || source->rasters == 0 || rasters_.count(key))
    return Rasterised(*source, width, height, 0);
  // A passing size (a pulse, a pop, a grow-in) is drawn from a raster it has when that one
  // is near enough, bigger or a little smaller; else from a new raster of a coarse size.
  Raster* near = Covering(*source, width, height, kLeastCover);
  // One new raster a frame past a picture's first: the rest wait for a later frame, drawn
  // meanwhile from the nearest raster the picture has, so pops starting together or tiles
  // settling together cost no long frame.
  const bool rasterDue = newRasterFrame_ != frame_;
  if (Settled(key) && (rasterDue || !near)) {
    newRasterFrame_ = frame_;
    return Rasterised(*source, width, height, 0);
  }
  if (!near && !rasterDue) near = Covering(*source, width, height, 0);
  if (near) {
    near->lastUsed = frame_;
    return near->texture;
  }
  newRasterFrame_ = frame_;
  return Rasterised(*source, std::min(PassingSize(width), maxSide_), std::min(PassingSize(height), maxSide_), 0);
}

double Pictures::StepDegrees(const Source& source, int step) {
  return step * 360.0 / (source.symmetry * kStepsPerSymmetry);
}

Pictures::Turned Pictures::GetTurned(const std::string& name, int width, int height, double degrees) {
  Source* source = Find(name);
  if (!source->handle || width != height) return {};
  if (source->symmetry == 0) source->symmetry = TurnSymmetry(source->handle, source->name);
  if (source->symmetry < kLeastSymmetry) return {};
  width = std::clamp(width, 1, maxSide_);
  height = width;
  const double period = 360.0 / source->symmetry;
  const double within = degrees - std::floor(degrees / period) * period;
  const int step = static_cast<int>(std::lround(within / period * kStepsPerSymmetry)) % kStepsPerSymmetry;
  // One side for all steps: a side that stays replaces it, a passing one is drawn scaled.
  if (source->turnedSide == 0 || (width != source->turnedSide && Settled(KeyOf(*source, width, width, 0))))
    source->turnedSide = width;
  const int side = sizing_ == Sizing::Exact ? width : source->turnedSide;
  if (sizing_ == Sizing::Settled && !rasters_.count(KeyOf(*source, side, side, step + 1))) {
    // As in Get: one new raster a frame; meanwhile this step at another side, drawn scaled.
    if (newRasterFrame_ == frame_) {
      if (auto other = std::find_if(rasters_.begin(), rasters_.end(),
                                    [&](const auto& entry) {
                                      return entry.second.source == source &&
                                             (entry.first >> kStepShift & kStepMask) == Key(step + 1);
                                    });
          other != rasters_.end()) {
        other->second.lastUsed = frame_;
        return {other->second.texture, StepDegrees(*source, step),
                static_cast<int>(other->first >> kSideShift & kSideMask)};
      }
    }
    newRasterFrame_ = frame_;
  }
  return {Rasterised(*source, side, side, step + 1), StepDegrees(*source, step), side};
}

void Pictures::Evict() {
  evictable_.clear();
  for (const auto& [key, raster] : rasters_)
    if (raster.lastUsed < frame_) evictable_.emplace_back(raster.lastUsed, key);
  std::sort(evictable_.begin(), evictable_.end());
  for (const auto& [lastUsed, key] : evictable_) {
    if (bytes_ <= kBudgetBytes) break;
    const auto it = rasters_.find(key);
    SDL_DestroyTexture(it->second.texture.texture);
    bytes_ -= it->second.bytes;
    --it->second.source->rasters;
    rasters_.erase(it);
  }
}

void Pictures::EndFrame() {
  if (bytes_ > kBudgetBytes) Evict();
  // A size not asked for in this frame starts settling again when it comes back.
  std::erase_if(asks_, [this](const Ask& a) { return a.last < frame_; });
  ++frame_;
}

}  // namespace orchard::app
