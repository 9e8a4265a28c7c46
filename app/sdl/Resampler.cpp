#include "app/sdl/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/sdl/PixelRows.h"

namespace orchard::app {

namespace {

using pixel_rows::BlendColumns;
using pixel_rows::BlendOnto;
using pixel_rows::BlendRows;
using pixel_rows::Channels;
using pixel_rows::kWeightOne;

constexpr int kFixedShift = 16;  // texture positions in 1/65536 of a pixel
constexpr std::int64_t kFixedHalf = std::int64_t{1} << (kFixedShift - 1);

// Between two ARGB pixels by weight/256 of the way, two channels at a time.
inline Uint32 Lerp(Uint32 from, Uint32 to, Uint32 weight) {
  const Uint32 back = 256 - weight;
  const Uint32 redBlue = (((from & 0xff00ffu) * back + (to & 0xff00ffu) * weight) >> 8) & 0xff00ffu;
  const Uint32 alphaGreen = (((from >> 8) & 0xff00ffu) * back + ((to >> 8) & 0xff00ffu) * weight) & 0xff00ff00u;
  return redBlue | alphaGreen;
}

// The texture's pixels, sampled between the four nearest, the edge ones standing in past the edges.
struct Source {
  const Uint8* pixels;
  int pitch, width, height;

  const Uint32* Row(int y) const { return reinterpret_cast<const Uint32*>(pixels + y * pitch); }

  // At (u, v), fixed-point, where pixel centres lie half a pixel in.
  Uint32 Sample(std::int64_t u, std::int64_t v) const {
    const std::int64_t s = u - kFixedHalf, t = v - kFixedHalf;
    const int x = static_cast<int>(s >> kFixedShift), y = static_cast<int>(t >> kFixedShift);
    const Uint32 fx = static_cast<Uint32>(s >> (kFixedShift - 8)) & 0xffu;
    const Uint32 fy = static_cast<Uint32>(t >> (kFixedShift - 8)) & 0xffu;
    const int x0 = std::clamp(x, 0, width - 1), x1 = std::clamp(x + 1, 0, width - 1);
    const Uint32 *top = Row(std::clamp(y, 0, height - 1)), *bottom = Row(std::clamp(y + 1, 0, height - 1));
    return Lerp(Lerp(top[x0], top[x1], fx), Lerp(bottom[x0], bottom[x1], fx), fy);
  }
};

// A tint multiplying each channel, as SDL's colour and alpha modulation do.
struct Tint {
  Uint32 r, g, b, a;

  explicit Tint(SDL_Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
  bool White() const { return (r & g & b & a) == 255; }
  static Uint32 Scale(Uint32 channel, Uint32 by) { return (channel * by + 255) >> 8; }
  Uint32 Apply(Uint32 p) const {
    return Scale(p >> 24, a) << 24 | Scale((p >> 16) & 0xffu, r) << 16 | Scale((p >> 8) & 0xffu, g) << 8 |
           Scale(p & 0xffu, b);
  }
  void Apply(Uint32* row, int count) const {
    if (!White())
      for (int x = 0; x < count; ++x) row[x] = Apply(row[x]);
  }
};

std::int64_t Fixed(float pixels) { return std::llround(static_cast<double>(pixels) * (1 << kFixedShift)); }

// A viewport set in units the renderer scales, in the frame's pixels, as SDL puts it there.
SDL_Rect Scaled(const SDL_Rect& viewport, float scaleX, float scaleY) {
  if (scaleX == 1 && scaleY == 1) return viewport;
  return {static_cast<int>(std::floor(viewport.x * scaleX)), static_cast<int>(std::floor(viewport.y * scaleY)),
          static_cast<int>(std::ceil(viewport.w * scaleX)), static_cast<int>(std::ceil(viewport.h * scaleY))};
}

// The pixels of a `width` x `height` target whose centres `toTarget` puts the part on.
SDL_Rect TargetBox(const SDL_Rect& part, const engine::Affine& toTarget, int width, int height) {
  const float x0 = static_cast<float>(part.x), y0 = static_cast<float>(part.y);
  const float x1 = x0 + static_cast<float>(part.w), y1 = y0 + static_cast<float>(part.h);
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const engine::Vector2 corner : {engine::Vector2{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
    const engine::Vector2 p = toTarget.Apply(corner);
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  if (!std::isfinite(left + right + top + bottom)) return {};
  // Pixel i's centre is at i + 0.5; clamped first so that a copy far off the target stays in range.
  auto first = [](float edge, int size) {
    return static_cast<int>(std::ceil(std::clamp(edge, -1.0f, static_cast<float>(size) + 1) - 0.5f));
  };
  const int l = std::max(first(left, width), 0), r = std::min(first(right, width), width);
  const int t = std::max(first(top, height), 0), b = std::min(first(bottom, height), height);
  return {l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

bool Upright(const engine::Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// Moved by whole pixels, neither scaled nor turned: the pixels are taken as they are.
bool WholePixelShift(const engine::Affine& m) {
  return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
}

// One row of the box: each pixel sampled where `toTexture` puts its centre, or left
// transparent when that falls outside the part (up to rounding onto its edge).
void SampleRow(const Source& source, const SDL_Rect& part, const engine::Affine& toTexture, int left, int y,
               Uint32* row, int count) {
  constexpr std::int64_t kSlack = std::int64_t{1} << (kFixedShift - 6);
  const std::int64_t leftEdge = (std::int64_t{part.x} << kFixedShift) - kSlack;
  const std::int64_t topEdge = (std::int64_t{part.y} << kFixedShift) - kSlack;
  const auto across = static_cast<std::uint64_t>((std::int64_t{part.w} << kFixedShift) + 2 * kSlack);
  const auto down = static_cast<std::uint64_t>((std::int64_t{part.h} << kFixedShift) + 2 * kSlack);
  const engine::Vector2 start = toTexture.Apply({static_cast<float>(left) + 0.5f, static_cast<float>(y) + 0.5f});
  const std::int64_t stepU = Fixed(toTexture.a), stepV = Fixed(toTexture.b);
  std::int64_t u = Fixed(start.x), v = Fixed(start.y);
  for (int x = 0; x < count; ++x, u += stepU, v += stepV) {
    const bool inside =
        static_cast<std::uint64_t>(u - leftEdge) < across && static_cast<std::uint64_t>(v - topEdge) < down;
    row[x] = inside ? source.Sample(u, v) : 0;
  }
}

// Where pixel centre `at` (of the target) falls between two source pixels along one axis of
// `size` pixels: the first of them and the weight of the second, clamped at the edges.
struct Between {
  int first, weight;
};
Between BetweenAt(double at, int size) {
  const double s = at - 0.5;
  int first = static_cast<int>(std::floor(s));
  int weight = static_cast<int>(std::lround((s - first) * kWeightOne));
  if (weight == kWeightOne) ++first, weight = 0;
  if (first < 0) return {0, 0};
  if (first >= size - 1) return {size - 1, 0};
  return {first, weight};
}

}  // namespace

Resampler::Resampler(SDL_Renderer* renderer, SDL_Surface* frame)
    : renderer_(renderer), windowlessFrame_(frame), inMemory_(DrawsInMemory(renderer)) {}

SDL_Surface* Resampler::Frame() const {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* frame = window ? SDL_GetWindowSurface(window) : windowlessFrame_;
  if (!frame || !frame->format) return nullptr;
  const Uint32 format = frame->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? frame : nullptr;
}

int Resampler::ColumnsFor(const engine::Affine& toTexture, const SDL_Rect& box, int width) {
  columns_.resize(static_cast<std::size_t>(box.w));
  columnWeights_.resize(static_cast<std::size_t>(box.w));
  const auto column = [&](int x) { return BetweenAt(toTexture.a * (box.x + x + 0.5) + toTexture.tx, width); };
  const int first = column(0).first, last = std::min(column(box.w - 1).first + 1, width - 1);
  for (int x = 0; x < box.w; ++x) {
    const Between between = column(x);
    columns_[static_cast<std::size_t>(x)] = between.first - first;
    columnWeights_[static_cast<std::size_t>(x)] = static_cast<Channels>(between.weight) * 0x0001000100010001u;
  }
  // One more, read with a weight of nothing past the last column.
  blendedRow_.resize(static_cast<std::size_t>(last - first + 2));
  return first;
}

void Resampler::KeepRoomFor(int frameWidth) {
  const auto width = static_cast<std::size_t>(frameWidth);
  if (row_.capacity() >= width) return;
  columns_.reserve(width);
  columnWeights_.reserve(width);
  row_.reserve(width);
  blendedRow_.reserve(2 * width + 2);  // a raster shrunk to half its size spans twice the columns
}

bool Resampler::Copy(const Texture& texture, const SDL_Rect& part, const engine::Affine& toTarget, SDL_BlendMode blend,
                     SDL_Color tint) {
  if (!inMemory_ || !texture.Drawable() || part.w < 1 || part.h < 1) return false;
  SDL_Surface* frame = Frame();
  if (!frame) return false;
  // Drawn scaled (a replay fitted to the window), the viewport and what is drawn on it are
  // scaled onto the frame.
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect logical;
  SDL_RenderGetViewport(renderer_, &logical);
  const SDL_Rect viewport = Scaled(logical, scaleX, scaleY);
  const engine::Affine onViewport = engine::Affine{scaleX, 0, 0, scaleY, 0, 0} * toTarget;
  // The pixels on the viewport whose centres the part covers, and that lie on the frame.
  const SDL_Rect partOnViewport = TargetBox(part, onViewport, viewport.w, viewport.h);
  const SDL_Rect frameOnViewport{-viewport.x, -viewport.y, frame->w, frame->h};
  SDL_Rect box;
  const engine::Affine toTexture = onViewport.Inverse();
  if (!SDL_IntersectRect(&partOnViewport, &frameOnViewport, &box) ||
      toTexture.a * toTexture.d - toTexture.b * toTexture.c == 0)
    return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_RenderFlush(renderer_);  // what was drawn before lies below
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) {
    SDL_UnlockTexture(texture.texture);
    return false;
  }
  KeepRoomFor(frame->w);
  const Source source{static_cast<const Uint8*>(pixels), pitch, texture.width, texture.height};
  const Tint modulation(tint);
  // Turned, the box holds transparent pixels around the part, which must not be copied over
  // what lies below: an opaque picture is blended there, to the same effect inside it.
  const bool copied = blend == SDL_BLENDMODE_NONE && Upright(onViewport);
  const bool shift = WholePixelShift(onViewport), stretch = !shift && Upright(onViewport);
  const int shiftX = static_cast<int>(onViewport.tx), shiftY = static_cast<int>(onViewport.ty);
  const int firstColumn = stretch ? ColumnsFor(toTexture, box, texture.width) : 0;
  row_.resize(static_cast<std::size_t>(box.w));
  for (int y = box.y; y < box.y + box.h; ++y) {
    Uint32* onFrame = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + (viewport.y + y) * frame->pitch) +
                      (viewport.x + box.x);
    // Copied, the row is made in the frame itself; blended, beside it.
    Uint32* row = copied ? onFrame : row_.data();
    const Uint32* drawn = row;
    if (shift) {
      const Uint32* from = source.Row(y - shiftY) + (box.x - shiftX);
      if (copied || !modulation.White())
        std::memcpy(row, from, static_cast<std::size_t>(box.w) * 4);
      else
        drawn = from;
    } else if (stretch) {
      // Upright: each row of the target blends two source rows, then pairs of their columns.
      const Between between = BetweenAt(toTexture.d * (y + 0.5) + toTexture.ty, texture.height);
      const int below = std::min(between.first + 1, texture.height - 1);
      BlendRows(source.Row(between.first) + firstColumn, source.Row(below) + firstColumn, between.weight,
                static_cast<int>(blendedRow_.size()) - 1, blendedRow_.data());
      BlendColumns(blendedRow_.data(), columns_.data(), columnWeights_.data(), box.w, row);
    } else {
      SampleRow(source, part, toTexture, box.x, y, row, box.w);
    }
    modulation.Apply(row, box.w);
    if (!copied) BlendOnto(onFrame, drawn, box.w);
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
  SDL_UnlockTexture(texture.texture);
  return true;
}

}  // namespace orchard::app
