#pragma once
// Text labels as textures of one SDL renderer, in a rounded face (Comfortaa, from
// fonts-comfortaa) with DejaVu Sans for what Comfortaa lacks, cached per text, pixel size,
// weight, alignment and wrap width. Texts are drawn white so a tint colours them, and
// unhinted (they are large); a "\n" starts a new line, and so does a word that would reach
// past the wrap width.
//
// FreeType draws each glyph once per face and size, HarfBuzz places them (kerning and all),
// and a label is put together from the glyphs kept: a new score or pop-up of glyphs seen
// before rasterises no glyph again.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/sdl/Texture.h"
#include "engine/Ui.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_buffer_t;
struct hb_font_t;

namespace orchard::app {

class Fonts {
 public:
  explicit Fonts(SDL_Renderer* renderer);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // A label's pixels, width x height, the whole of `texture`.
  struct Label {
    Texture texture;
    int width = 0, height = 0;
  };
  Label Get(const std::string& text, int pixelSize, bool bold, engine::Text::Align align, int wrapWidth);
  // Ends a frame: drops the texts that no frame has drawn for a while.
  void EndFrame();

  static constexpr long kKeepFrames = 120;

 private:
  // A face, opened from the first of its files there is when a text first needs it.
  struct Font {
    std::array<const char*, 2> files{};
    bool tried = false;
    int id = 0;  // of its glyphs
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaper = nullptr;
    int pixelSize = 0;  // the size the face is set to
    int ascent = 0, height = 0, lineSkip = 0;
  };
  struct Face {
    Font main;      // the rounded face
    Font fallback;  // for glyphs the rounded face lacks
  };
  // A glyph's coverage, one byte a pixel in `coverage_`, placed from the pen.
  struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0;
    std::size_t offset = 0;
  };
  // Where a line's glyphs reach from its pen's start at the top left: at least the
  // face's height, and the pen's end (a trailing space counts).
  struct Extent {
    int left = 0, top = 0, width = 0, height = 0;
  };
  struct Line {
    std::size_t start, end;  // bytes of the text
    Extent extent;
  };
  struct Cached {
    Label label;
    long lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, bool, engine::Text::Align, int>;
  using Cache = std::map<Key, Cached>;

  Font* Opened(Font& font);  // null: none of its files opens
  Font* FontFor(std::string_view text, bool bold);
  bool SetSize(Font& font, int pixelSize);
  // Shapes text[start, end) into buffer_ and measures it.
  Extent Shape(Font& font, std::string_view text, std::size_t start, std::size_t end);
  const Glyph& GlyphOf(Font& font, unsigned index);
  // Calls visit(glyph, left, top) for each glyph shaped into buffer_, in pixels from the
  // pen's start at the line's top, then once with an empty glyph at the pen's end.
  template <typename Visit>
  void EachGlyph(Font& font, Visit&& visit);
  // Cuts the text into lines_ that fit `width` where they can.
  void BreakLines(Font& font, std::string_view text, int width);
  // Puts the lines' glyphs into pixels_, `stride` pixels a row.
  void Compose(Font& font, std::string_view text, engine::Text::Align align, int width, int height, int stride);
  Label Render(const Key& key);

  SDL_Renderer* renderer_;
  FT_LibraryRec_* library_ = nullptr;
  int fontsOpened_ = 0;
  bool saidNoFont_ = false;
  Face regular_, bold_;
  hb_buffer_t* buffer_ = nullptr;
  // Glyphs by face, size and index; their coverage bytes one after the other, with room
  // made at the start for the glyphs of a game's texts.
  using Glyphs = std::unordered_map<std::uint64_t, Glyph>;
  Glyphs glyphs_;
  std::vector<unsigned char> coverage_;
  std::vector<Line> lines_;
  std::vector<Uint32> pixels_;
  long frame_ = 0;
  Cache cache_;
  Key lookup_;
};

}  // namespace orchard::app
