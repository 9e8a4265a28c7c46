#include "app/sdl/Fonts.h"

#include <algorithm>
#include <cstdio>

namespace orchard::app {

namespace {

constexpr long kKeepFrames = 120;
constexpr int kOpenSize = 48;  // any size: each text sets its own before it is drawn

TTF_Font* OpenFirst(std::initializer_list<const char*> files) {
  for (const char* file : files)
    if (TTF_Font* font = TTF_OpenFont(file, kOpenSize)) {
      // The texts are large: unhinted glyphs look the same and skip the font's hinting
      // program, a good part of what a new text costs (a menu's first frame: about 2 ms).
      TTF_SetFontHinting(font, TTF_HINTING_NONE);
      return font;
    }
  return nullptr;
}

// Decodes UTF-8 into code points; a broken byte counts as one unknown character.
bool EveryGlyphIn(TTF_Font* font, const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xe ? 3 : lead >> 3 == 0x1e ? 4 : 1;
    Uint32 code = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3f);
    i += length;
    if (code == '\n') continue;
    if (!TTF_GlyphIsProvided32(font, code)) return false;
  }
  return true;
}

// Breaks the text into lines at spaces so that each line fits `width` pixels where it can;
// a word longer than the width keeps a line of its own rather than being cut.
std::string BreakLines(TTF_Font* font, const std::string& text, int width) {
  std::string out, line;
  auto fits = [&](const std::string& candidate) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, candidate.c_str(), &w, &h) == 0 && w <= width;
  };
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string word = text.substr(start, end - start);
    if (line.empty() || fits(line + " " + word)) {
      line = line.empty() ? word : line + " " + word;
    } else {
      out += line + "\n";
      line = word;
    }
    if (end < text.size() && text[end] == '\n') {
      out += line + "\n";
      line.clear();
    }
    start = end + 1;
  }
  return out + line;
}

int WrappedAlign(engine::Text::Align align) {
  switch (align) {
    case engine::Text::Align::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case engine::Text::Align::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::Text::Align::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

Fonts::Fonts(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "orchard: the font library did not start (%s); texts are not drawn\n", TTF_GetError());
    return;
  }
  ready_ = true;
  regular_ = {OpenFirst({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"}),
              OpenFirst({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})};
  bold_ = {OpenFirst({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"}),
           OpenFirst({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})};
  if (!regular_.main && !regular_.fallback)
    std::fprintf(stderr,
                 "orchard: neither Comfortaa (fonts-comfortaa) nor DejaVu Sans (fonts-dejavu-core) is "
                 "installed; texts are not drawn\n");
}

Fonts::~Fonts() {
  for (auto& [key, cached] : cache_) SDL_DestroyTexture(cached.rendered.texture);
  for (TTF_Font* font : {regular_.main, regular_.fallback, bold_.main, bold_.fallback})
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* Fonts::FontFor(const std::string& text, bool bold) {
  Face& face = bold ? bold_ : regular_;
  // A bold text without a bold face is drawn regular rather than not at all.
  if (!face.main && !face.fallback) return bold ? FontFor(text, false) : nullptr;
  if (face.main && (!face.fallback || EveryGlyphIn(face.main, text))) return face.main;
  return face.fallback;
}

Texture Fonts::Render(const Key& key) {
  const auto& [text, pixelSize, bold, align, wrapWidth] = key;
  TTF_Font* font = ready_ ? FontFor(text, bold) : nullptr;
  if (!font || TTF_SetFontSize(font, pixelSize) != 0) return {};
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  const std::string lines = BreakLines(font, text, wrapWidth);
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  SDL_Surface* surface = drawn && drawn->format->format != SDL_PIXELFORMAT_ARGB8888
                             ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0)
                             : drawn;
  if (surface != drawn) SDL_FreeSurface(drawn);
  if (!surface) return {};
  Texture rendered{CreateRasterTexture(renderer_, surface->w, surface->h), surface->w, surface->h};
  if (rendered.texture) SDL_UpdateTexture(rendered.texture, nullptr, surface->pixels, surface->pitch);
  SDL_FreeSurface(surface);
  return rendered;
}

Texture Fonts::Get(const std::string& text, int pixelSize, bool bold, engine::Text::Align align, int wrapWidth) {
  if (pixelSize < 1 || text.empty()) return {};
  // The key is written into one kept for look-ups, so a long label costs no new string.
  Key& key = lookup_;
  std::get<0>(key) = text;
  std::get<1>(key) = pixelSize;
  std::get<2>(key) = bold;
  std::get<3>(key) = align;
  std::get<4>(key) = std::max(wrapWidth, 1);
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, Cached{Render(key), frame_}).first;
  it->second.lastUsed = frame_;
  return it->second.rendered;
}

void Fonts::EndFrame() {
  std::erase_if(cache_, [this](auto& entry) {
    if (frame_ - entry.second.lastUsed < kKeepFrames) return false;
    SDL_DestroyTexture(entry.second.rendered.texture);
    return true;
  });
  ++frame_;
}

}  // namespace orchard::app
