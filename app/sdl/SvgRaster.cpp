#include "app/sdl/SvgRaster.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/UserText.h"
#include "engine/Quoted.h"

namespace orchard::app {

namespace {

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
  // A box inset alike on every side is solid when each row inside it has an opaque run
  // through the middle column reaching both of its sides: a row asks for an inset of at
  // least what its run leaves uncovered, or one that leaves the row outside. The smallest
  // inset every row allows, at most half a side (an empty box), in one pass, allocating nothing.
  const int middle = visible.x + visible.w / 2;
  int low = 0;
  for (int row = 0; row < visible.h; ++row) {
    const int y = visible.y + row;
    int left = middle, right = middle;
    if (opaque(middle, y)) {
      while (left > visible.x && opaque(left - 1, y)) --left;
      while (right < visible.x + visible.w && opaque(right, y)) ++right;
    }
    const int uncovered = std::max(left - visible.x, visible.x + visible.w - right);
    low = std::max(low, std::min(uncovered, std::min(row, visible.h - 1 - row) + 1));
  }
  low = std::min(low, std::min(visible.w, visible.h) / 2);
  const SDL_Rect box{visible.x + low, visible.y + low, visible.w - 2 * low, visible.h - 2 * low};
  // Worth the extra copies only when it spares a good share of the blending.
  if (box.w < kLeastSide || box.h < kLeastSide || 4 * box.w * box.h < visible.w * visible.h) return {};
  return box;
}

}  // namespace

void SvgPicture::SayUnreadable(const std::string& name, const std::string& why) {
  // The parser's reasons may end a line, or hold several, and bytes of the file: said in
  // one line, escaped.
  std::string line = why;
  std::replace(line.begin(), line.end(), '\n', ' ');
  line.erase(line.find_last_not_of(' ') + 1);
  std::fprintf(stderr, "orchard: picture \"%s\" cannot be read (%s); drawing a plain rectangle\n", name.c_str(),
               engine::Quoted(line).c_str());
}

std::unique_ptr<SvgPicture> SvgPicture::Load(const std::filesystem::path& file, std::string name, std::string* whyNot,
                                             RasterCache* cache) {
  std::unique_ptr<SvgPicture> picture(new SvgPicture(std::move(name)));
  std::ifstream in(file, std::ios::binary);
  picture->text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || picture->text_.empty()) {
    if (whyNot) *whyNot = Quoted(file.string()) + ": " + (in ? "empty" : std::strerror(errno));
    return nullptr;
  }
  if (cache && cache->Usable()) {
    // Rasters on disk are found by the text they were drawn from, which is parsed only
    // when one is not there.
    picture->cache_ = cache;
    picture->contentHash_ = RasterCache::HashOf(picture->text_);
    picture->contentLength_ = picture->text_.size();
    return picture;
  }
  const SvgDrawing* drawing = Drawing();
  std::string why = "no librsvg";
  picture->document_ = drawing ? drawing->parse(picture->text_, &why) : nullptr;
  picture->text_ = {};
  if (!picture->document_) {
    if (whyNot) *whyNot = why;
    return nullptr;
  }
  return picture;
}

SvgDocument* SvgPicture::Document() const {
  if (document_ || text_.empty()) return document_;
  // Without librsvg, what is not on disk draws nothing; its loss is said once.
  if (const SvgDrawing* drawing = Drawing()) {
    std::string why = "not a picture";
    document_ = drawing->parse(text_, &why);
    if (!document_) SayUnreadable(name_, why);
  }
  text_ = {};  // parsed once, whatever came of it
  return document_;
}

RasterKey SvgPicture::KeyOf(const RasterPlacement& at) const {
  return {contentHash_, contentLength_, at.width, at.height, at.boxWidth, at.boxHeight, at.radians};
}

SvgPicture::~SvgPicture() {
  if (document_) Drawing()->release(document_);
}

bool SvgPicture::KeptOnDisk(const RasterPlacement& at) const {
  // Not a part of a picture: a key on disk does not say which part.
  const bool part = at.radians == 0 && (at.boxWidth != at.width || at.boxHeight != at.height);
  return cache_ && !part;
}

bool SvgPicture::Stored(const RasterPlacement& at) const { return KeptOnDisk(at) && cache_->Has(KeyOf(at)); }

bool SvgPicture::RasterisesAtOnce(const RasterPlacement& at, bool startLoading) const {
  if (document_ || text_.empty()) return true;  // parsed, or nothing to parse
  return Stored(at) || DrawingReady(startLoading);
}

std::optional<RasterPixels> SvgPicture::StoredPixels(const RasterPlacement& at) const {
  return KeptOnDisk(at) ? cache_->Find(KeyOf(at)) : std::nullopt;
}

std::optional<bool> SvgPicture::StoredOpacity(const RasterPlacement& at) const {
  return KeptOnDisk(at) ? cache_->StoredOpacity(KeyOf(at)) : std::nullopt;
}

std::optional<RasterPixels> SvgPicture::Pixels(const RasterPlacement& at) const {
  if (std::optional<RasterPixels> found = StoredPixels(at)) return found;
  SvgDocument* document = Document();
  if (!document) return std::nullopt;
  DrawnPixels drawn = Drawing()->draw(*document, name_, at);
  if (!drawn.data) return std::nullopt;
  // Software drawing pays for every pixel it blends, the wholly transparent ones too.
  RasterPixels pixels{drawn.data, drawn.stride, drawn.opaque,
                      VisibleBox(drawn.data, at.boxWidth, at.boxHeight, drawn.stride), std::move(drawn.owner)};
  if (KeptOnDisk(at)) cache_->Store(KeyOf(at), pixels);
  return pixels;
}

std::optional<Texture> SvgPicture::Rasterise(SDL_Renderer* renderer, const RasterPlacement& at) const {
  const std::optional<RasterPixels> pixels = Pixels(at);
  if (!pixels) return std::nullopt;
  Texture texture = MakeRaster(renderer, at.boxWidth, at.boxHeight, pixels->opaque);
  texture.visible = pixels->visible;
  if (!texture.opaque) texture.solid = SolidBox(pixels->data, pixels->stride, texture.visible);
  FillRaster(texture, pixels->data, pixels->stride);
  return texture;
}

SDL_Surface* SvgPicture::Surface(int width, int height) const {
  const std::optional<RasterPixels> pixels = Pixels({width, height});
  if (!pixels) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface)
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch, pixels->data + y * pixels->stride,
                  static_cast<std::size_t>(width) * 4);
  return surface;
}

int SvgPicture::TurnSymmetry() const {
  if (cache_)
    if (const std::optional<int> known = cache_->FindTurnSymmetry(contentHash_, contentLength_)) return *known;
  SvgDocument* document = Document();
  const int symmetry = document ? Drawing()->turnSymmetry(*document, name_) : 1;
  if (cache_ && document) cache_->StoreTurnSymmetry(contentHash_, contentLength_, symmetry);
  return symmetry;
}

SDL_Surface* PictureSurface(const std::filesystem::path& directory, const std::string& name, int width, int height,
                            RasterCache* cache) {
  const auto picture = SvgPicture::Load(directory / (name + ".svg"), name, nullptr, cache);
  return picture ? picture->Surface(width, height) : nullptr;
}

}  // namespace orchard::app
