#include "app/sdl/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <hb-ft.h>
#include <hb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace orchard::app {

namespace {

// Glyphs of many sizes (a window resized again and again) go all at once past this.
constexpr std::size_t kMostCoverageBytes = 2u << 20;
constexpr std::size_t kRoomForCoverage = 1u << 19;
// The pixels a label is put together in are kept for the next up to this many (a score's,
// a pop-up's); a larger label's (a hint) go once it is made.
constexpr std::size_t kKeptComposingPixels = 64u << 10;
// Unhinted: the texts are large, and unhinted glyphs look the same without running the
// font's hinting program.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING;
constexpr Uint32 kClearWhite = 0x00ffffff;  // white, so that a tint colours the text

// FreeType's and HarfBuzz's positions are in 64ths of a pixel.
int Floor64(hb_position_t v) { return v >> 6; }
int Ceil64(FT_Long v) { return static_cast<int>((v + 63) >> 6); }

// Decodes UTF-8 into code points; a broken byte counts as one unknown character.
Uint32 NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xe ? 3 : lead >> 3 == 0x1e ? 4 : 1;
  Uint32 code = length == 1 ? lead : lead & (0x7f >> length);
  for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3f);
  i += length;
  return code;
}

bool EveryGlyphIn(FT_Face face, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Uint32 code = NextCodePoint(text, i);
    if (code != '\n' && FT_Get_Char_Index(face, code) == 0) return false;
  }
  return true;
}

// A face read from its file as FreeType asks, rather than mapped whole: a font's pages
// that no text needs are not kept.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 when it can be done
  const ssize_t read = ::pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
  return read > 0 ? static_cast<unsigned long>(read) : 0;
}

void CloseFont(FT_Stream stream) {
  ::close(static_cast<int>(stream->descriptor.value));
  delete stream;
}

FT_Face OpenFace(FT_Library library, const char* file) {
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  auto* stream = new FT_StreamRec{};
  stream->descriptor.value = fd;
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->read = ReadFont;
  stream->close = CloseFont;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  // FreeType closes the stream, whether the face opens or not.
  return FT_Open_Face(library, &args, 0, &face) == 0 ? face : nullptr;
}

}  // namespace

Fonts::Fonts(SDL_Renderer* renderer) : renderer_(renderer) {
  coverage_.reserve(kRoomForCoverage);
  regular_ = {{.files = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"}},
              {.files = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}}};
  bold_ = {{.files = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"}},
           {.files = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}}};
  if (const FT_Error error = FT_Init_FreeType(&library_)) {
    std::fprintf(stderr, "orchard: the font library did not start (FreeType error %d); texts are not drawn\n", error);
    library_ = nullptr;
    return;
  }
  buffer_ = hb_buffer_create();
}

Fonts::~Fonts() {
  for (auto& [key, cached] : cache_) ReleaseRaster(cached.label.texture);
  for (Font* font : {&regular_.main, &regular_.fallback, &bold_.main, &bold_.fallback}) {
    if (font->shaper) hb_font_destroy(font->shaper);
    if (font->face) FT_Done_Face(font->face);
  }
  if (buffer_) hb_buffer_destroy(buffer_);
  if (library_) FT_Done_FreeType(library_);
}

Fonts::Font* Fonts::Opened(Font& font) {
  if (font.tried) return font.face ? &font : nullptr;
  font.tried = true;
  for (const char* file : font.files)
    if (file && (font.face = OpenFace(library_, file))) {
      font.shaper = hb_ft_font_create(font.face, nullptr);
      hb_ft_font_set_load_flags(font.shaper, kLoadFlags);
      font.id = ++fontsOpened_;
      return &font;
    }
  return nullptr;
}

Fonts::Font* Fonts::FontFor(std::string_view text, bool bold) {
  Face& face = bold ? bold_ : regular_;
  Font* main = Opened(face.main);
  if (main && EveryGlyphIn(main->face, text)) return main;
  // Opened only for a text with a glyph the rounded face lacks.
  if (Font* fallback = Opened(face.fallback)) return fallback;
  if (main) return main;
  // A bold text without a bold face is drawn regular rather than not at all.
  if (bold) return FontFor(text, false);
  if (!saidNoFont_)
    std::fprintf(stderr,
                 "orchard: neither Comfortaa (fonts-comfortaa) nor DejaVu Sans (fonts-dejavu-core) is "
                 "installed; texts are not drawn\n");
  saidNoFont_ = true;
  return nullptr;
}

bool Fonts::SetSize(Font& font, int pixelSize) {
  if (font.pixelSize == pixelSize) return true;
  font.pixelSize = 0;
  if (FT_Set_Char_Size(font.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) return false;
  hb_ft_font_changed(font.shaper);
  const FT_Face face = font.face;
  const FT_Fixed scale = face->size->metrics.y_scale;
  font.ascent = Ceil64(FT_MulFix(face->ascender, scale));
  font.height = Ceil64(FT_MulFix(face->ascender - face->descender, scale));
  font.lineSkip = Ceil64(FT_MulFix(face->height, scale));
  font.pixelSize = pixelSize;
  return true;
}

const Fonts::Glyph& Fonts::GlyphOf(Font& font, unsigned index) {
  const std::uint64_t key =
      static_cast<std::uint64_t>(font.id) << 48 | static_cast<std::uint64_t>(font.pixelSize) << 32 | index;
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  Glyph glyph;  // one that cannot be drawn stays empty, and is not asked again
  const FT_GlyphSlot slot = font.face->glyph;
  if (FT_Load_Glyph(font.face, index, kLoadFlags) == 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
      slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && slot->bitmap.pitch >= 0) {
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph = {slot->bitmap_left, slot->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
             coverage_.size()};
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* from = bitmap.buffer + static_cast<std::size_t>(row) * bitmap.pitch;
      coverage_.insert(coverage_.end(), from, from + bitmap.width);
    }
  }
  return glyphs_.insert_or_assign(key, glyph).first->second;
}

template <typename Visit>
void Fonts::EachGlyph(Font& font, Visit&& visit) {
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
  hb_position_t x = 0, y = 0;
  for (unsigned i = 0; i < count; ++i) {
    const Glyph& glyph = GlyphOf(font, info[i].codepoint);
    // Whole pixels under the pen, the glyph drawn as it lies from a pen on a whole pixel.
    const int left = Floor64(x + position[i].x_offset) + glyph.left;
    const int top = Floor64(y + font.ascent * 64 - position[i].y_offset) - glyph.top;
    visit(glyph, left, top);
    x += position[i].x_advance;
    y += position[i].y_advance;
  }
  visit(Glyph{}, Floor64(x), 0);  // the pen's end: a line ending in a space reaches past its last glyph
}

Fonts::Extent Fonts::Shape(Font& font, std::string_view text, std::size_t start, std::size_t end) {
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, text.data() + start, static_cast<int>(end - start), 0, -1);
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(font.shaper, buffer_, nullptr, 0);
  int left = 0, right = 0, top = 0, bottom = font.height;
  EachGlyph(font, [&](const Glyph& glyph, int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x + glyph.width);
    top = std::min(top, y);
    bottom = std::max(bottom, y + glyph.rows);
  });
  return {left, top, right - left, bottom - top};
}

void Fonts::BreakLines(Font& font, std::string_view text, int width) {
  lines_.clear();
  Line line{0, 0, {}};
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    // A line holds its first word whatever its width; spaces before it are dropped.
    if (line.start == line.end)
      line = {start, end, {}};
    else if (Shape(font, text, line.start, end).width <= width)
      line.end = end;
    else {
      lines_.push_back(line);
      line = {start, end, {}};
    }
    if (end < text.size() && text[end] == '\n') {
      lines_.push_back(line);
      line = {end + 1, end + 1, {}};
    }
    start = end + 1;
  }
  lines_.push_back(line);
}

void Fonts::Compose(Font& font, std::string_view text, engine::Text::Align align, int width, int height, int stride) {
  std::fill_n(pixels_.begin(), static_cast<std::size_t>(stride) * height, kClearWhite);
  for (std::size_t row = 0; row < lines_.size(); ++row) {
    const Line& line = lines_[row];
    if (line.start == line.end) continue;
    Shape(font, text, line.start, line.end);
    const int spare = width - line.extent.width;
    const int indent = align == engine::Text::Align::Left     ? 0
                       : align == engine::Text::Align::Center ? spare / 2
                                                              : spare;
    const int originX = std::max(0, indent) - line.extent.left;
    const int originY = static_cast<int>(row) * font.lineSkip - line.extent.top;
    EachGlyph(font, [&](const Glyph& glyph, int x, int y) {
      for (int r = 0; r < glyph.rows; ++r) {
        const int toY = originY + y + r;
        if (toY < 0 || toY >= height) continue;
        const unsigned char* from = coverage_.data() + glyph.offset + static_cast<std::size_t>(r) * glyph.width;
        Uint32* to = pixels_.data() + static_cast<std::size_t>(toY) * stride;
        for (int c = 0; c < glyph.width; ++c) {
          const int toX = originX + x + c;
          // Where glyphs overlap their coverage is or-ed: at least as strong as either.
          if (toX >= 0 && toX < width) to[toX] |= static_cast<Uint32>(from[c]) << 24;
        }
      }
    });
  }
}

Fonts::Label Fonts::Render(const Key& key) {
  const auto& [text, pixelSize, bold, align, wrapWidth] = key;
  Font* font = library_ ? FontFor(text, bold) : nullptr;
  if (!font || !SetSize(*font, pixelSize)) return {};
  if (coverage_.size() > kMostCoverageBytes) {
    glyphs_.clear();
    coverage_ = {};
    coverage_.reserve(kRoomForCoverage);
  }
  BreakLines(*font, text, wrapWidth);
  int width = 0, rowHeight = 0;
  for (Line& line : lines_) {
    if (line.start != line.end) line.extent = Shape(*font, text, line.start, line.end);
    width = std::max(width, line.extent.width);
    rowHeight = std::max(rowHeight, line.extent.height);
  }
  const int height = std::max(rowHeight, font->lineSkip) + font->lineSkip * static_cast<int>(lines_.size() - 1);
  if (width <= 0) return {};
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  if (pixels_.size() < pixels) pixels_.resize(pixels);
  Compose(*font, text, align, width, height, width);
  Texture texture = MakeRaster(renderer_, width, height, false);
  FillRaster(texture, reinterpret_cast<const Uint8*>(pixels_.data()), width * 4);
  if (pixels_.size() > kKeptComposingPixels) pixels_ = {};
  if (!texture.Drawable()) return {};
  texture.visible = {0, 0, width, height};
  return {texture, width, height};
}

Fonts::Label Fonts::Get(const std::string& text, int pixelSize, bool bold, engine::Text::Align align, int wrapWidth) {
  if (pixelSize < 1 || text.empty()) return {};
  // The key is written into one kept for look-ups, so a long label costs no new string.
  Key& key = lookup_;
  std::get<0>(key) = text;
  std::get<1>(key) = pixelSize;
  std::get<2>(key) = bold;
  std::get<3>(key) = align;
  std::get<4>(key) = std::max(wrapWidth, 1);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(key, Cached{Render(key), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.label;
}

void Fonts::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    const auto next = std::next(it);
    if (frame_ - it->second.lastUsed >= kKeepFrames) {
      ReleaseRaster(it->second.label.texture);
      cache_.erase(it);
    }
    it = next;
  }
  ++frame_;
}

}  // namespace orchard::app
