// Every board's title on the results panel fits its ribbon on every screen shape: set in the
// window's own face at the size the window sets it, it keeps to one line inside the label's
// box, and that box lies inside the ribbon's band, descenders and all. Every text of the
// menu, set so too, keeps on the screen, on the band it lies on, clear of the others and of
// art drawn over it, on desktop windows and on phones, whose pixel density grows small texts
// to the readable size, both as a new menu and with a game kept on every board.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/sdl/Fonts.h"
#include "score/Settlement6x2.h"
#include "shell/UnfinishedGameButton.h"
#include "tests/support/DrawnBounds.h"

namespace {

using orchard::app::DrawItem;
using orchard::app::Fonts;
using orchard::app::GameHost;
using orchard::app::GameStart;
using testing_support::Bounds;
using testing_support::OnScreen;

// The band of the results ribbon in the panel picture's units (900 x 1000, from its top
// edge), where it runs under the title's box, as scripts/draw-art.py draws it.
constexpr float kPanelWidth = 900, kPanelHeight = 1000;
constexpr float kBandTop = 48.5f, kBandBottom = 132, kBandHalfWidth = 370;

// The renderer's fonts, on a renderer of their own.
struct TestFonts {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
      SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                         SDL_DestroyRenderer};
  Fonts fonts{renderer.get()};
};

struct Title {
  const char* scene;
  const char* text;
};

TEST(ResultsTitles, EachFitsItsRibbonOnEveryScreenShape) {
  TestFonts test;
  Fonts& fonts = test.fonts;
  const Title titles[] = {
      {"Scene2x1", "Drop & merge"},
      {"Scene6x1", "Turn board"},
      {"Scene6x2", "Turn board II"},
      {"Scene1x1", "Drop & merge: first orchard"},
      {"Scene3x1", "Drop & merge: big fruit"},
  };
  const engine::Vector2 screens[] = {{1080, 1920}, {1080, 2400}, {1920, 1080}, {600, 800}, {360, 640}};
  for (const Title& title : titles) {
    for (const engine::Vector2 screen : screens) {
      SCOPED_TRACE(::testing::Message() << title.text << " on " << screen.x << "x" << screen.y);
      orchard::Settlement6x2::score = {title.scene, 100, 0, 0};
      GameHost host;
      GameStart start;
      start.scene = "Scene10000x2x1";
      start.screenSize = screen;
      ASSERT_TRUE(host.Start(std::move(start)));
      for (int frame = 0; frame < 40; ++frame) host.StepFrame();  // the panel shows half a second in
      const orchard::app::DrawList drawn = host.Draw();
      const DrawItem *panel = nullptr, *label = nullptr;
      for (const DrawItem& item : drawn.items) {
        if (item.picture == "ui/panel_results") panel = &item;
        if (item.kind == DrawItem::Kind::Text && item.text == title.text) label = &item;
      }
      ASSERT_NE(panel, nullptr);
      ASSERT_NE(label, nullptr);

      const float scale = label->PixelsPerUnit();
      const int pixelSize = static_cast<int>(std::lround(label->fontSize * scale));
      const int wrapWidth = static_cast<int>(std::floor(label->rect.size.x * scale));
      const Fonts::Label set = fonts.Get(title.text, pixelSize, label->bold, label->align, wrapWidth);
      const Fonts::Label oneLine = fonts.Get(title.text, pixelSize, label->bold, label->align, 1 << 20);
      EXPECT_EQ(set.height, oneLine.height) << "the title wraps";
      EXPECT_LE(set.width, wrapWidth);
      const Bounds box = OnScreen(*label);
      EXPECT_LE(set.height, box.Height() + 1) << "the title's line is deeper than its box";

      const Bounds p = OnScreen(*panel);
      const float unit = p.Width() / kPanelWidth;
      EXPECT_NEAR(p.Height() / kPanelHeight, unit, 0.01f) << "the panel is stretched";
      const Bounds band{p.left + (kPanelWidth / 2 - kBandHalfWidth) * unit, p.top - kBandBottom * unit,
                        p.left + (kPanelWidth / 2 + kBandHalfWidth) * unit, p.top - kBandTop * unit};
      EXPECT_TRUE(box.Inside(band, 1)) << "the title's box leaves the ribbon";
    }
  }
  orchard::Settlement6x2::score = {};  // the record is a class static: leave none to later tests
}

// Where the renderer puts a label's letters, as it lays them out in the label's box.
Bounds Letters(const DrawItem& label, const Fonts::Label& set) {
  const float scale = label.PixelsPerUnit();
  const engine::Vector2 size{set.width / scale, set.height / scale};
  DrawItem letters = label;
  letters.rect.min.x += label.align == engine::Text::Align::Center  ? (label.rect.size.x - size.x) * 0.5f
                        : label.align == engine::Text::Align::Right ? label.rect.size.x - size.x
                                                                    : 0;
  letters.rect.min.y += (label.rect.size.y - size.y) * 0.5f;
  letters.rect.size = size;
  return OnScreen(letters);
}

TEST(MenuTexts, EachKeepsOnTheScreenAndOnItsBandOnEveryScreenShape) {
  TestFonts test;
  struct Shape {
    float width, height, density;  // in points, and pixels per point (0: a desktop window, not known)
  } shapes[] = {{1280, 720, 0}, {1920, 1080, 0}, {800, 600, 0}, {600, 800, 0}, {1080, 1920, 0}, {320, 480, 2},
                {320, 568, 2},  {360, 640, 1},   {360, 800, 2}, {390, 844, 3}, {412, 915, 2},   {820, 1180, 2}};
  for (const bool kept : {false, true})
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height << " at density " << shape.density
                                        << (kept ? ", a game kept on every board" : ""));
      const float density = shape.density > 0 ? shape.density : 1;
      const Bounds screen{0, 0, shape.width * density, shape.height * density};
      GameHost host;
      GameStart start;
      start.scene = "Scene0x0";
      start.screenSize = {screen.right, screen.top};
      ASSERT_TRUE(host.Start(std::move(start)));
      if (shape.density > 0) host.SetPixelDensity(shape.density);
      host.StepFrame();
      // A score as long as a long game reaches, on every board at once.
      if (kept)
        host.Runtime().ActiveScene()->ForEachBehaviour<orchard::UnfinishedGameButton>(
            [](orchard::UnfinishedGameButton& button) { button.ShowUnfinished(123456); }, engine::Inactive::Include);
      host.StepFrame();
      const orchard::app::DrawList drawn = host.Draw();
      std::vector<Bounds> bands;    // the plain rectangles drawn so far
      std::vector<Bounds> written;  // the letters of the texts so far
      for (const DrawItem& item : drawn.items) {
        if (item.kind == DrawItem::Kind::Picture) {
          if (item.picture.empty() && item.color.a > 0) bands.push_back(OnScreen(item));
          // Art drawn later would hide a text's letters.
          if (!item.picture.empty()) {
            for (const Bounds& letters : written)
              EXPECT_FALSE(OnScreen(item).Overlaps(letters)) << item.picture << " covers a text";
          }
          continue;
        }
        if (item.text.empty() || item.color.a <= 0) continue;
        SCOPED_TRACE(item.text);
        const float scale = item.PixelsPerUnit();
        const Fonts::Label set =
            test.fonts.Get(item.text, static_cast<int>(std::lround(item.fontSize * scale)), item.bold, item.align,
                           static_cast<int>(std::floor(item.rect.size.x * scale)));
        const Bounds letters = Letters(item, set);
        EXPECT_TRUE(letters.Inside(screen, 1)) << "cut by the screen's edge";
        for (const Bounds& other : written) EXPECT_FALSE(letters.Overlaps(other)) << "written over another text";
        written.push_back(letters);
        const Bounds box = OnScreen(item);
        const engine::Vector2 centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
        for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
          if (centre.x < band->left || centre.x > band->right || centre.y < band->bottom || centre.y > band->top)
            continue;
          EXPECT_TRUE(letters.Inside(*band, 1)) << "spills out of its band";
          break;
        }
      }
    }
}

}  // namespace
