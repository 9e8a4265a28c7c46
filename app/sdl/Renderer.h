#pragma once
// Draws frames with an SDL renderer: a draw list (DrawList.h), its background over the
// game area, then its pictures and texts rasterised at the size they have on screen.

#include <SDL.h>

#include "app/DrawList.h"
#include "app/ScreenArea.h"
#include "app/sdl/Fonts.h"
#include "app/sdl/Pictures.h"
#include "app/sdl/Resampler.h"

namespace orchard::app {

class Renderer {
 public:
  // `frame`: the surface a software renderer without a window draws on.
  Renderer(SDL_Renderer* renderer, Pictures::Sizing sizing, RasterCache* diskCache = nullptr,
           SDL_Surface* frame = nullptr);

  // Draws one frame's list, built for the area's screen size, into the area of the
  // renderer's target (an empty area shows nothing of it); does not present.
  void Draw(const DrawList& list, const ScreenArea& area);

 private:
  // Whether the item is an opaque picture over the whole area.
  bool CoversArea(const DrawItem& item, const ScreenArea& area);
  // Drawing single frames, a picture over the whole area that reaches well past it (a
  // background on a screen of another shape): its part on the area, rasterised alone,
  // drawn from the area's corner; else no texture.
  Texture CutToArea(const DrawItem& item, const ScreenArea& area);
  void DrawPicture(const DrawItem& item, float areaHeight);
  // Where, on the area, a picture after the first covers every pixel with its own, copied
  // unblended (a board's panel): what is drawn there before it is never seen. Empty when
  // none covers a good share of the area.
  SDL_Rect HiddenArea(const DrawList& list, const ScreenArea& area);
  // The first picture, drawn as DrawPicture does but not inside `hidden` (which may be
  // empty), from its tiles where it is drawn tiled; false when it cannot be cut so (not an
  // opaque raster drawn at its size), and it is to be drawn whole.
  bool DrawAround(const DrawItem& item, const SDL_Rect& hidden, const ScreenArea& area);
  // The picture's tiles (cut on `grid`) on `on` that show on `shown`, but not inside
  // `hidden`; false when a tile is missing.
  bool DrawTiles(const std::string& picture, const Pictures::TileGrid& grid, const SDL_Rect& on, const SDL_Rect& hidden,
                 const SDL_Rect& shown, SDL_Color tint);
  // Copies the opaque texture, unblended, onto `on` (its size) but not inside `cut`, a box
  // inside it (empty: nothing is left out).
  void CopyAround(const Texture& texture, const SDL_Rect& on, const SDL_Rect& cut, SDL_Color tint);
  void DrawText(const DrawItem& item, float areaHeight);
  // Copies the texture's visible part onto the box the whole texture would cover; a
  // blended copy at full alpha copies its solid part apart, without blending.
  void CopyVisible(const Texture& texture, const SDL_FRect& box, SDL_BlendMode blend, SDL_Color tint);
  // A turned picture from the cache's turned rasters, drawn upright; false when it has none.
  bool DrawTurnedPicture(const DrawItem& item, engine::Vector2 pixels, float areaHeight);
  // Draws `rect` (local units) mapped by `toScreen`, covered by the whole texture or, without one, plain.
  void DrawQuad(const engine::Affine& toScreen, const engine::Rect& rect, const Texture& texture,
                const engine::Color& color, float areaHeight);

  // A rotated copy, turned and scaled alike on both axes; false when sheared, for textured
  // triangles to draw. Where the resampler draws, it draws these instead.
  bool DrawTurned(const engine::Affine& toScreen, const engine::Rect& rect, const Texture& texture, SDL_Color tint,
                  SDL_BlendMode blend, float areaHeight);

  SDL_Renderer* renderer_;
  Resampler resampler_;
  Pictures::Sizing sizing_;
  Pictures pictures_;
  Fonts fonts_;
};

}  // namespace orchard::app
