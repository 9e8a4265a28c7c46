#include "app/sdl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orchard::app {

namespace {

const SDL_Color kEmpty{18, 14, 10, 255};  // what a window with no game area (minimised) shows

Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(engine::Clamp01(channel) * 255)); }
SDL_Color ToSdl(const engine::Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

int RasterSide(float pixels) { return static_cast<int>(std::ceil(pixels - 0.01f)); }

// Not turned, or turned by so little (a picture kept upright under a spinning parent, up
// to rounding) that no pixel would show it.
bool Upright(const engine::Affine& m) {
  constexpr float kNoTurn = 1e-4f;
  return m.a > 0 && m.d > 0 && std::abs(m.b) <= kNoTurn * m.a && std::abs(m.c) <= kNoTurn * m.d;
}

// The parts of `outer` around `inner`, a box inside it: above, below, left, right (any may
// be empty).
std::array<SDL_Rect, 4> Around(const SDL_Rect& outer, const SDL_Rect& inner) {
  return {{
      {outer.x, outer.y, outer.w, inner.y - outer.y},
      {outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - (inner.y + inner.h)},
      {outer.x, inner.y, inner.x - outer.x, inner.h},
      {inner.x + inner.w, inner.y, outer.x + outer.w - (inner.x + inner.w), inner.h},
  }};
}

// Where a texture covering `rect` (local units) puts its pixels on the area (y down).
engine::Affine PixelsOnArea(const engine::Affine& toScreen, const engine::Rect& rect, const Texture& texture,
                            float areaHeight) {
  const float across = rect.size.x / static_cast<float>(texture.width);
  const float down = rect.size.y / static_cast<float>(texture.height);
  const engine::Vector2 topLeft = toScreen.Apply({rect.min.x, rect.min.y + rect.size.y});
  return {toScreen.a * across, -toScreen.b * across,  -toScreen.c * down, toScreen.d * down,
          topLeft.x,           areaHeight - topLeft.y};
}

// How SDL is to copy the texture: blended or not, each channel scaled by the tint.
void SetCopy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color tint) {
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Pictures::Sizing sizing, RasterCache* diskCache, SDL_Surface* frame)
    : renderer_(renderer),
      resampler_(renderer, frame),
      sizing_(sizing),
      pictures_(renderer, Pictures::DefaultDirectory(), sizing, diskCache),
      fonts_(renderer) {}

bool Renderer::CoversArea(const DrawItem& item, const ScreenArea& area) {
  if (item.kind != DrawItem::Kind::Picture || item.picture.empty() || !Upright(item.toScreen) || item.color.a < 1)
    return false;
  const engine::Vector2 low = item.toScreen.Apply(item.rect.min);
  const engine::Vector2 high = item.toScreen.Apply(item.rect.min + item.rect.size);
  if (low.x > 0 || low.y > 0 || high.x < static_cast<float>(area.width) || high.y < static_cast<float>(area.height))
    return false;
  const engine::Vector2 pixels = item.PixelSize();
  const int width = RasterSide(pixels.x), height = RasterSide(pixels.y);
  return pictures_.Tiled(item.picture, width, height) || pictures_.Get(item.picture, width, height).opaque;
}

Texture Renderer::CutToArea(const DrawItem& item, const ScreenArea& area) {
  // Past this share of the area, a covering picture is cut to it.
  constexpr double kCutShare = 1.25;
  if (sizing_ != Pictures::Sizing::Exact || item.kind != DrawItem::Kind::Picture || item.picture.empty() ||
      !Upright(item.toScreen))
    return {};
  const engine::Vector2 low = item.toScreen.Apply(item.rect.min);
  const engine::Vector2 high = item.toScreen.Apply(item.rect.min + item.rect.size);
  if (low.x > 0 || low.y > 0 || high.x < static_cast<float>(area.width) || high.y < static_cast<float>(area.height))
    return {};
  const engine::Vector2 pixels = item.PixelSize();
  const int width = RasterSide(pixels.x), height = RasterSide(pixels.y);
  if (static_cast<double>(width) * height < kCutShare * area.width * area.height) return {};
  // The part on the area, on whole pixels where an unscaled copy of the whole would put it.
  const int left = -static_cast<int>(std::lround(low.x));
  const int top = -static_cast<int>(std::lround(static_cast<float>(area.height) - high.y));
  const SDL_Rect part{left, top, std::min(area.width, width - left), std::min(area.height, height - top)};
  return pictures_.GetPart(item.picture, width, height, part);
}

void Renderer::Draw(const DrawList& list, const ScreenArea& area) {
  SDL_RenderSetViewport(renderer_, nullptr);
  // Software drawing pays for every pixel written: an opaque first picture over the whole
  // area (a background) is not drawn over a cleared and filled frame.
  const DrawItem* first = area.Empty() || list.items.empty() ? nullptr : &list.items.front();
  const Texture cut = first ? CutToArea(*first, area) : Texture{};
  const bool covered = cut.Drawable() ? cut.opaque && first->color.a >= 1 : first && CoversArea(*first, area);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const bool wholeOutput =
      area.x <= 0 && area.y <= 0 && area.x + area.width >= outputWidth && area.y + area.height >= outputHeight;
  if (!covered || !wholeOutput) {
    SDL_SetRenderDrawColor(renderer_, kEmpty.r, kEmpty.g, kEmpty.b, kEmpty.a);
    SDL_RenderClear(renderer_);
  }
  if (!area.Empty()) {
    const SDL_Rect viewport{area.x, area.y, area.width, area.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    if (!covered) {
      const SDL_Color background = ToSdl(list.background);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
      SDL_RenderFillRect(renderer_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const float height = static_cast<float>(area.height);
    // A covering first picture not cut to the area is drawn around what hides it.
    const bool aroundFirst = covered && !cut.Drawable();
    const SDL_Rect hidden = aroundFirst ? HiddenArea(list, area) : SDL_Rect{};
    for (const DrawItem& item : list.items) {
      if (&item == first && aroundFirst && DrawAround(item, hidden, area)) continue;
      if (&item == first && cut.Drawable()) {
        const engine::Vector2 size{static_cast<float>(cut.width), static_cast<float>(cut.height)};
        DrawQuad({}, {{0, height - size.y}, size}, cut, item.color, height);
      } else if (item.kind == DrawItem::Kind::Picture)
        DrawPicture(item, height);
      else
        DrawText(item, height);
    }
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  pictures_.EndFrame();
  fonts_.EndFrame();
}

void Renderer::DrawPicture(const DrawItem& item, float areaHeight) {
  const engine::Vector2 pixels = item.PixelSize();
  if (pixels.x < 0.5f || pixels.y < 0.5f) return;
  if (!item.picture.empty() && DrawTurnedPicture(item, pixels, areaHeight)) return;
  const Texture texture =
      item.picture.empty() ? Texture{} : pictures_.Get(item.picture, RasterSide(pixels.x), RasterSide(pixels.y));
  DrawQuad(item.toScreen, item.rect, texture, item.color, areaHeight);
}

SDL_Rect Renderer::HiddenArea(const DrawList& list, const ScreenArea& area) {
  // Worth cutting the first picture for: a share of the area.
  constexpr float kLeastShare = 0.1f;
  // Kept clear of the cover's edge: its scaled copy rounds, and its solid part's copy
  // reaches two pixels into the rest.
  constexpr int kMargin = 4;
  const float areaHeight = static_cast<float>(area.height);
  SDL_Rect best{};
  for (auto item = list.items.begin() + 1; item < list.items.end(); ++item) {
    if (item->kind != DrawItem::Kind::Picture || item->picture.empty() || item->color.a < 1 || !Upright(item->toScreen))
      continue;
    const engine::Vector2 pixels = item->PixelSize();
    // A spinning picture upright for a frame is drawn from its turned rasters (DrawTurnedPicture).
    if (pixels.x * pixels.y < kLeastShare * static_cast<float>(area.width) * areaHeight ||
        pictures_.DrawnTurned(item->picture))
      continue;
    const Texture texture = pictures_.Get(item->picture, RasterSide(pixels.x), RasterSide(pixels.y));
    const SDL_Rect solid = texture.opaque ? SDL_Rect{0, 0, texture.width, texture.height} : texture.solid;
    if (!texture.Drawable() || solid.w == 0) continue;
    const engine::Vector2 low = item->toScreen.Apply(item->rect.min);
    const float sx = pixels.x / static_cast<float>(texture.width), sy = pixels.y / static_cast<float>(texture.height);
    const float top = areaHeight - low.y - pixels.y;  // SDL's y runs down the area
    const int left = static_cast<int>(std::ceil(low.x + static_cast<float>(solid.x) * sx)) + kMargin;
    const int right = static_cast<int>(std::floor(low.x + static_cast<float>(solid.x + solid.w) * sx)) - kMargin;
    const int upper = static_cast<int>(std::ceil(top + static_cast<float>(solid.y) * sy)) + kMargin;
    const int lower = static_cast<int>(std::floor(top + static_cast<float>(solid.y + solid.h) * sy)) - kMargin;
    const SDL_Rect box{std::max(left, 0), std::max(upper, 0), std::min(right, area.width) - std::max(left, 0),
                       std::min(lower, area.height) - std::max(upper, 0)};
    if (box.w > 0 && box.h > 0 && box.w * box.h > best.w * best.h) best = box;
  }
  return best;
}

bool Renderer::DrawAround(const DrawItem& item, const SDL_Rect& hidden, const ScreenArea& area) {
  const engine::Vector2 pixels = item.PixelSize();
  if (item.picture.empty() || !Upright(item.toScreen) || item.color.a < 1) return false;
  const int width = RasterSide(pixels.x), height = RasterSide(pixels.y);
  // Put on whole pixels, as an unscaled copy of the whole is.
  const engine::Vector2 low = item.toScreen.Apply(item.rect.min);
  const SDL_Rect on{static_cast<int>(std::lround(low.x)),
                    static_cast<int>(std::lround(static_cast<float>(area.height) - low.y - pixels.y)), width, height};
  const SDL_Color tint = ToSdl(item.color);
  if (pictures_.Tiled(item.picture, width, height)) {
    const SDL_Rect hiddenOfPicture{hidden.x - on.x, hidden.y - on.y, hidden.w, hidden.h};
    const Pictures::TileGrid grid = pictures_.FitTiles(item.picture, hiddenOfPicture);
    return DrawTiles(item.picture, grid, on, hidden, SDL_Rect{0, 0, area.width, area.height}, tint);
  }
  const Texture texture = pictures_.Get(item.picture, width, height);
  if (!texture.Drawable() || !texture.opaque || std::abs(pixels.x - static_cast<float>(texture.width)) >= 1 ||
      std::abs(pixels.y - static_cast<float>(texture.height)) >= 1)
    return false;
  const SDL_Rect whole{on.x, on.y, texture.width, texture.height};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&whole, &hidden, &cut)) return false;
  CopyAround(texture, whole, cut, tint);
  return true;
}

bool Renderer::DrawTiles(const std::string& picture, const Pictures::TileGrid& grid, const SDL_Rect& on,
                         const SDL_Rect& hidden, const SDL_Rect& shown, SDL_Color tint) {
  const int rows = grid.down.Count(on.h), columns = grid.across.Count(on.w);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      SDL_Rect tile = grid.Tile(column, row, on.w, on.h);
      tile.x += on.x;
      tile.y += on.y;
      SDL_Rect seen, cut;
      if (!SDL_IntersectRect(&tile, &shown, &seen)) continue;
      const bool partHidden = SDL_IntersectRect(&seen, &hidden, &cut);
      if (partHidden && SDL_RectEquals(&cut, &seen)) continue;
      const Texture texture = pictures_.GetTile(picture, on.w, on.h, column, row);
      if (!texture.Drawable()) return false;  // drawn whole instead, over what this drew
      CopyAround(texture, tile, partHidden ? cut : SDL_Rect{}, tint);
    }
  return true;
}

void Renderer::CopyAround(const Texture& texture, const SDL_Rect& on, const SDL_Rect& cut, SDL_Color tint) {
  const engine::Affine toArea{1, 0, 0, 1, static_cast<float>(on.x), static_cast<float>(on.y)};
  auto copy = [&](const SDL_Rect& part) {
    if (resampler_.Copy(texture, part, toArea, SDL_BLENDMODE_NONE, tint) || !texture.texture) return;
    SetCopy(texture.texture, SDL_BLENDMODE_NONE, tint);
    const SDL_Rect to{on.x + part.x, on.y + part.y, part.w, part.h};
    SDL_RenderCopy(renderer_, texture.texture, &part, &to);
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
  };
  if (cut.w <= 0 || cut.h <= 0) {
    copy(texture.Whole());
    return;
  }
  for (const SDL_Rect& to : Around(on, cut))
    if (to.w > 0 && to.h > 0) copy({to.x - on.x, to.y - on.y, to.w, to.h});
}

void Renderer::DrawText(const DrawItem& item, float areaHeight) {
  const float scale = item.PixelsPerUnit();
  const int pixelSize = static_cast<int>(std::lround(item.fontSize * scale));
  const int wrapWidth = static_cast<int>(std::floor(item.rect.size.x * scale));
  const Fonts::Label text = fonts_.Get(item.text, pixelSize, item.bold, item.align, wrapWidth);
  if (!text.texture.Drawable()) return;
  // Lay the text out in the label's own units, then let the label's matrix turn and stretch it.
  const engine::Vector2 size{text.width / scale, text.height / scale};
  float x = item.rect.min.x;
  if (item.align == engine::Text::Align::Center) x += (item.rect.size.x - size.x) * 0.5f;
  if (item.align == engine::Text::Align::Right) x += item.rect.size.x - size.x;
  const float y = item.rect.min.y + (item.rect.size.y - size.y) * 0.5f;
  DrawQuad(item.toScreen, {{x, y}, size}, text.texture, item.color, areaHeight);
}

void Renderer::CopyVisible(const Texture& texture, const SDL_FRect& box, SDL_BlendMode blend, SDL_Color tint) {
  // A raster made for this size is put on whole pixels, unscaled: sharp, and a plain copy.
  const bool exact = std::abs(box.w - static_cast<float>(texture.width)) < 1 &&
                     std::abs(box.h - static_cast<float>(texture.height)) < 1;
  const int x = static_cast<int>(std::lround(box.x)), y = static_cast<int>(std::lround(box.y));
  const float sx = box.w / static_cast<float>(texture.width), sy = box.h / static_cast<float>(texture.height);
  const engine::Affine toBox = exact ? engine::Affine{1, 0, 0, 1, static_cast<float>(x), static_cast<float>(y)}
                                     : engine::Affine{sx, 0, 0, sy, box.x, box.y};
  // Through the resampler where it draws, plain copies too: SDL's first copy of a texture
  // onto the frame allocates (a note of the frame, for the texture's copies to it).
  auto copy = [&](const SDL_Rect& part, SDL_BlendMode mode) {
    if (resampler_.Copy(texture, part, toBox, mode, tint) || !texture.texture) return;
    SetCopy(texture.texture, mode, tint);
    if (exact) {
      const SDL_Rect to{x + part.x, y + part.y, part.w, part.h};
      SDL_RenderCopy(renderer_, texture.texture, &part, &to);
    } else {
      const SDL_FRect to{box.x + part.x * sx, box.y + part.y * sy, part.w * sx, part.h * sy};
      SDL_RenderCopyF(renderer_, texture.texture, &part, &to);
    }
  };
  const SDL_Rect v = texture.Drawn(), s = texture.solid;
  if (blend != SDL_BLENDMODE_BLEND || tint.a < 255 || s.w == 0) {
    copy(v, blend);
    return;
  }
  // Blending costs most of a software frame: the solid part is copied apart, unblended,
  // after the rest around it, which reaches a little into it when scaled so rounding leaves no gap.
  const int overlap = exact ? 0 : 2;
  const SDL_Rect inner{s.x + overlap, s.y + overlap, s.w - 2 * overlap, s.h - 2 * overlap};
  for (const SDL_Rect& part : Around(v, inner))
    if (part.w > 0 && part.h > 0) copy(part, SDL_BLENDMODE_BLEND);
  copy(s, SDL_BLENDMODE_NONE);
}

bool Renderer::DrawTurnedPicture(const DrawItem& item, engine::Vector2 pixels, float areaHeight) {
  const engine::Affine& m = item.toScreen;
  const engine::Vector2 across{m.a, m.b}, up{m.c, m.d};
  const bool upright = Upright(m);
  const bool sheared = std::abs(across.x * up.x + across.y * up.y) > 1e-3f * across.Length() * up.Length();
  // A spinning picture upright for a frame (a new tile's shadow, before its first turn) is
  // drawn as in the frames around it: a raster at its size would be made for one frame.
  if ((upright && !pictures_.DrawnTurned(item.picture)) || sheared || m.a * m.d - m.b * m.c < 0) return false;
  const double degrees = std::atan2(across.y, across.x) * engine::kDegreesPerRadian;
  const Pictures::Turned turned =
      pictures_.GetTurned(item.picture, RasterSide(pixels.x), RasterSide(pixels.y), degrees);
  if (!turned.texture.Drawable()) return false;
  // The raster is the turned picture's box at the raster's size; scaled to the drawn size.
  const float scale = pixels.x / static_cast<float>(turned.side);
  const float width = turned.texture.width * scale, height = turned.texture.height * scale;
  const engine::Vector2 centre = m.Apply(item.rect.Center());
  const SDL_FRect box{centre.x - width * 0.5f, areaHeight - centre.y - height * 0.5f, width, height};
  CopyVisible(turned.texture, box, SDL_BLENDMODE_BLEND, ToSdl(item.color));
  return true;
}

bool Renderer::DrawTurned(const engine::Affine& toScreen, const engine::Rect& rect, const Texture& texture,
                          SDL_Color tint, SDL_BlendMode blend, float areaHeight) {
  // Turned and scaled alike on both axes (no shear): a rotated copy, which software draws
  // several times faster than two textured triangles.
  if (!texture.texture) return false;
  const engine::Vector2 across{toScreen.a, toScreen.b}, up{toScreen.c, toScreen.d};
  const float width = across.Length() * rect.size.x, height = up.Length() * rect.size.y;
  if (std::abs(across.x * up.x + across.y * up.y) > 1e-3f * across.Length() * up.Length()) return false;
  const bool mirrored = toScreen.a * toScreen.d - toScreen.b * toScreen.c < 0;
  const engine::Vector2 centre = toScreen.Apply(rect.Center());
  const SDL_FRect box{centre.x - width * 0.5f, areaHeight - centre.y - height * 0.5f, width, height};
  // The game turns counter-clockwise with y up; SDL turns clockwise with y down: the same
  // turn on screen is the negated angle. A mirror flips the texture's columns first.
  const double degrees = -std::atan2(across.y, across.x) * engine::kDegreesPerRadian;
  SetCopy(texture.texture, blend, tint);
  const SDL_Rect whole = texture.Whole();
  return SDL_RenderCopyExF(renderer_, texture.texture, &whole, &box, degrees, nullptr,
                           mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) == 0;
}

void Renderer::DrawQuad(const engine::Affine& toScreen, const engine::Rect& rect, const Texture& texture,
                        const engine::Color& color, float areaHeight) {
  const SDL_Color tint = ToSdl(color);
  // Blending costs most of a software frame; an opaque picture drawn at full alpha needs none.
  const bool covers = (!texture.Drawable() || texture.opaque) && tint.a == 255;
  const SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // SDL's y runs down the area; the game's runs up.
  auto corner = [&](float x, float y) {
    const engine::Vector2 p = toScreen.Apply({x, y});
    return SDL_FPoint{p.x, areaHeight - p.y};
  };
  const float x0 = rect.min.x, y0 = rect.min.y, x1 = rect.min.x + rect.size.x, y1 = rect.min.y + rect.size.y;
  // Texture rows run top down, so the rectangle's top edge (y1) takes texture row 0.
  SDL_Vertex vertices[4] = {
      {corner(x0, y1), tint, {0, 0}},
      {corner(x1, y1), tint, {1, 0}},
      {corner(x1, y0), tint, {1, 1}},
      {corner(x0, y0), tint, {0, 1}},
  };
  if (Upright(toScreen)) {
    // The common case, and much faster than triangles on the software renderer.
    const SDL_FRect box{vertices[0].position.x, vertices[0].position.y, vertices[1].position.x - vertices[0].position.x,
                        vertices[3].position.y - vertices[0].position.y};
    if (!texture.Drawable()) {
      SDL_SetRenderDrawBlendMode(renderer_, blend);
      SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRectF(renderer_, &box);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    CopyVisible(texture, box, blend, tint);
    return;
  }
  if (texture.Drawable() &&
      (resampler_.Copy(texture, texture.Drawn(), PixelsOnArea(toScreen, rect, texture, areaHeight), blend, tint) ||
       DrawTurned(toScreen, rect, texture, tint, blend, areaHeight)))
    return;
  static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  // The vertices carry the tint; a modulation left from an upright draw must not apply twice.
  if (texture.texture) SetCopy(texture.texture, blend, {255, 255, 255, 255});
  SDL_RenderGeometry(renderer_, texture.texture, vertices, 4, kTriangles, 6);
}

}  // namespace orchard::app
