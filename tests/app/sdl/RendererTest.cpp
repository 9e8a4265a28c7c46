#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/sdl/OffscreenFrame.h"
#include "app/sdl/RasterCache.h"
#include "app/sdl/Renderer.h"
#include "content/Layout.h"
#include "content/ShapedBackdrop.h"
#include "tests/support/RunOrchard.h"
#include "tests/support/SdlAllocations.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color;
using orchard::app::OffscreenFrame;
using orchard::content::UiPlacement;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1}, kSky{0.5f, 0.75f, 1, 1};

engine::SceneObject& Sprite(engine::Scene& s, engine::Vector3 at, float degrees, int order, Color tint,
                            const std::string& picture = "", engine::Vector2 size = {2, 2}) {
  engine::SceneObject& o = s.CreateObject("Sprite");
  o.transform.localPosition = at;
  o.transform.localRotation = degrees;
  orchard::content::AddSprite(o, picture, size, order, tint);
  return o;
}

// A 90x160 frame: 10 pixels per world unit around the origin, a canvas of the same size.
void BuildFixture(engine::Scene& s) {
  orchard::content::AddCamera(s, {0, 0, -10}, 8, kSky);
  Sprite(s, {-3, 5, 0}, 0, 1, kGreen);  // sorted above the red one added after it
  Sprite(s, {-3, 5, 0}, 0, 0, kRed);
  Sprite(s, {2, -4, 0}, 45, 0, kBlue);                        // a diamond
  Sprite(s, {2, 4, 0}, 0, 0, {1, 1, 1, 0.5f});                // half transparent white over the sky
  Sprite(s, {-3, -5, 0}, 0, 0, {0.5f, 1, 1, 1}, "test/red");  // the tint multiplies the picture
  Sprite(s, {3, 0, 0}, 0, 100, kRed);                         // under the canvas whatever its order
  Sprite(s, {-3, 0, 0}, 0, 0, kRed).SwitchOff();
  // Turned 30 degrees counter-clockwise and mirrored: its green right end comes out lower left.
  Sprite(s, {0, -1.5f, 0}, 30, 0, {1, 1, 1, 1}, "test/red-green", {4, 1}).transform.localScale = {-1, 1, 1};
  engine::SceneObject& canvas = orchard::content::AddCanvas(s);
  canvas.Get<engine::Canvas>()->referenceResolution = {90, 160};
  orchard::content::AddImage(canvas, "Corner", UiPlacement::At({1, 0.5f}, {20, 20}, {-10, 0}), "", kYellow);
  engine::SceneObject& panel =
      orchard::content::AddImage(canvas, "Panel", UiPlacement::At({0.5f, 1}, {20, 20}, {0, -10}), "", kBlue).Owner();
  panel.transform.localScale = {0.5f, 0.5f, 1};  // a panel growing in
  orchard::content::AddImage(canvas, "Hidden", UiPlacement::At({0.5f, 0.5f}, {90, 160}), "", kRed).Owner().SwitchOff();
}

// A folder of pictures holding test/<name>: `shape` on a picture of 100 x 100.
std::string AssetsWith(const std::string& name, const std::string& shape) {
  const std::string assets = testing_support::TempDirectory("assets");
  std::filesystem::create_directories(assets + "/test");
  std::ofstream(assets + "/test/" + name + ".svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)" << shape << "</svg>";
  return assets;
}

// test/panel: a red square with rounded corners, so its raster has a solid part inside
// blended edges.
std::string AssetsWithAPanel() {
  return AssetsWith("panel", R"(<rect width="100" height="100" rx="30" fill="#ff0000"/>)");
}

Color PixelAt(const SDL_Surface& surface, int x, int y) {  // SDL rows: y counts down from the top
  const auto p = static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
  return Color::FromBytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}

TEST(Renderer, DrawsSpritesThroughTheCameraThenCanvasesInPlace) {
  const std::string assets = testing_support::TempDirectory("assets");
  std::filesystem::create_directories(assets + "/test");
  std::ofstream(assets + "/test/red.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ff0000"/></svg>)";
  std::ofstream(assets + "/test/red-green.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="1"><rect width="2" height="1" fill="#ff0000"/>)"
      << R"(<rect x="2" width="2" height="1" fill="#00ff00"/></svg>)";
  setenv("ORCHARD_ASSETS", assets.c_str(), 1);
  testing_support::TestRuntime t;
  t.runtime.SetScreenSize({90, 160});
  t.Load(BuildFixture);
  OffscreenFrame frame(90, 160);
  frame.Draw(t.Scene());
  unsetenv("ORCHARD_ASSETS");

  struct Probe {
    int x, y;  // SDL pixel, y down
    Color seen;
  } probes[] = {
      {15, 30, kGreen},                           // world (-3, 5): the higher sorting order on top
      {65, 120, kBlue},                           // the diamond's centre, world (2, -4)
      {65 + 8, 120 + 8, kSky},                    // inside its bounding box, outside the diamond
      {65, 120 + 12, kBlue},                      // its bottom tip reaches past the square's edge
      {65, 40, Color::FromBytes(192, 223, 255)},  // half white over the sky
      {15, 130, Color::FromBytes(128, 0, 0)},     // the red picture tinted half red
      {75, 80, kYellow},                          // the canvas image covers the sprite of order 100
      {15, 80, kSky},                             // switched-off objects are not drawn
      {45, 10, kBlue},                            // the half-scaled panel: 10x10 around (45, 10)
      {45 + 7, 10, kSky},                         // outside its scaled rectangle
      {31, 103, kGreen},                          // the turned, mirrored picture's right end
      {58, 87, kRed},                             // and its left end
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(::testing::Message() << "pixel " << p.x << "," << p.y);
    const Color c = PixelAt(frame.Pixels(), p.x, p.y);
    EXPECT_NEAR(c.r, p.seen.r, 2 / 255.0);
    EXPECT_NEAR(c.g, p.seen.g, 2 / 255.0);
    EXPECT_NEAR(c.b, p.seen.b, 2 / 255.0);
  }
}

// A raster's solid part is copied apart from the blended rest around it. Drawn at its own
// size and stretched either way, the panel shows nothing of what lies under it along the
// edges of that part, and its see-through corners still show the sky.
TEST(Renderer, APanelsSolidPartCopiedApartLeavesNoSeamAtAnyScale) {
  const std::string assets = AssetsWithAPanel();
  setenv("ORCHARD_ASSETS", assets.c_str(), 1);
  testing_support::TestRuntime t;
  t.runtime.SetScreenSize({90, 160});
  engine::SceneObject* panel = nullptr;
  t.Load([&](engine::Scene& s) {
    orchard::content::AddCamera(s, {0, 0, -10}, 8, kSky);
    panel = &Sprite(s, {0, 0, 0}, 0, 0, {1, 1, 1, 1}, "test/panel", {8, 8});
  });
  // As a window draws: the first size is rastered, the passing ones are stretched from it.
  OffscreenFrame frame(90, 160, orchard::app::Pictures::Sizing::Settled);
  unsetenv("ORCHARD_ASSETS");
  for (const float scale : {1.0f, 1.1f, 0.93f}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    panel->transform.localScale = {scale, scale, 1};
    frame.Draw(t.Scene());
    const int half = static_cast<int>(40 * scale) - 2;  // inside the panel's edge by a pixel or two
    for (int i = -half; i <= half; ++i) {
      SCOPED_TRACE(::testing::Message() << "offset " << i);
      for (const Color c : {PixelAt(frame.Pixels(), 45 + i, 80), PixelAt(frame.Pixels(), 45, 80 + i)}) {
        EXPECT_NEAR(c.r, 1, 2 / 255.0);
        EXPECT_NEAR(c.b, 0, 2 / 255.0);
      }
    }
    const Color corner = PixelAt(frame.Pixels(), 45 - half, 80 - half);
    EXPECT_NEAR(corner.b, kSky.b, 2 / 255.0);
  }
}

// The background is not copied where a panel's solid part covers it, frame after frame as
// the panel grows and shrinks: every pixel is as when the background is copied whole (here
// because a speck under it keeps it from being the first picture), never one left from a
// larger panel the frame before. So too when a window with a disk cache draws it from tiles,
// leaving out those the panel hides, and reading them back from disk as it shrinks off them.
TEST(Renderer, ABackgroundUnderAPanelLooksAsCopiedWholeAsThePanelPulses) {
  const std::string assets = AssetsWithAPanel();
  std::ofstream(assets + "/test/lawn.svg")  // no two tiles alike
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160"><defs><linearGradient id="g" )"
      << R"(x2="1" y2="1"><stop offset="0" stop-color="#0f0"/><stop offset="1" stop-color="#00f"/></linearGradient>)"
      << R"svg(</defs><rect width="90" height="160" fill="url(#g)"/><circle cx="30" cy="50" r="20" fill="#ff0"/></svg>)svg";
  setenv("ORCHARD_ASSETS", assets.c_str(), 1);
  constexpr int kWidth = 300, kHeight = 480;  // tiles of 128 pixels, then cut to fill the panel at its rest
  orchard::app::RasterCache cache(testing_support::TempDirectory("rasters"));
  struct Drawn {
    Drawn(bool withSpeck, orchard::app::RasterCache* diskCache) : speck(withSpeck), disk(diskCache) {}
    bool speck;
    orchard::app::RasterCache* disk;
    testing_support::TestRuntime t;
    engine::SceneObject* panel = nullptr;
    OffscreenFrame frame{kWidth, kHeight, orchard::app::Pictures::Sizing::Settled, disk};
  };
  Drawn whole{true, nullptr}, culled{false, nullptr}, tiled{false, &cache};
  for (Drawn* drawn : {&whole, &culled, &tiled}) {
    drawn->t.runtime.SetScreenSize({kWidth, kHeight});
    drawn->t.Load([&](engine::Scene& s) {
      orchard::content::AddCamera(s, {0, 0, -10}, 8, kSky);
      if (drawn->speck) Sprite(s, {0, 0, 0}, 0, orchard::content::kBackdropOrder - 1, kBlue, "", {0.1f, 0.1f});
      orchard::content::AddBackdrop(s, "test/lawn");
      drawn->panel = &Sprite(s, {0, 0, 0}, 0, 0, {1, 1, 1, 1}, "test/panel", {8, 8});
    });
    drawn->t.Step();  // the cover fits the backdrop to the screen
    drawn->frame.Draw(drawn->t.Scene());
  }
  cache.Flush();  // the background's raster is on disk: drawn tiled from the next frame on
  // Long enough at its rest that the tiles line up with the panel and those under it go,
  // then shrunk off them.
  const struct {
    float scale;
    long frames;
  } steps[] = {{1.1f, 1}, {0.8f, 1}, {1.0f, orchard::app::Pictures::kSettleFrames + 40},
               {0.6f, 1}, {0.9f, 1}, {1.0f, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "scale " << step.scale);
    for (long frame = 0; frame < step.frames; ++frame)
      for (Drawn* drawn : {&whole, &culled, &tiled}) {
        drawn->panel->transform.localScale = {step.scale, step.scale, 1};
        drawn->frame.Draw(drawn->t.Scene());
      }
    for (const Drawn* drawn : {&culled, &tiled}) {
      const SDL_Surface &a = drawn->frame.Pixels(), &b = whole.frame.Pixels();
      int unlike = 0;
      for (int y = 0; y < a.h; ++y)
        unlike += std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch,
                              static_cast<const char*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0;
      EXPECT_EQ(unlike, 0) << (drawn == &tiled ? "tiled" : "culled") << ": rows unlike";
    }
  }
  unsetenv("ORCHARD_ASSETS");
}

// A tall background on a wide screen is rasterised only where it shows: the screen shows
// the middle of the picture, each band where the whole picture would put it.
TEST(Renderer, ABackgroundCoveringAWideScreenShowsItsMiddleWhereTheWholeWouldPutIt) {
  const std::string assets = testing_support::TempDirectory("assets");
  std::filesystem::create_directories(assets + "/test");
  std::ofstream(assets + "/test/bands.svg")  // red down to 40 %, green to 60 %, blue below
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160"><rect width="90" height="160" fill="#0000ff"/>)"
      << R"(<rect width="90" height="96" fill="#00ff00"/><rect width="90" height="64" fill="#ff0000"/></svg>)";
  setenv("ORCHARD_ASSETS", assets.c_str(), 1);
  testing_support::TestRuntime t;
  t.runtime.SetScreenSize({160, 90});
  t.Load([](engine::Scene& s) {
    orchard::content::AddCamera(s, {0, 0, -10}, 8, kSky);
    // One picture for every shape of screen: the cover is what is drawn here.
    auto* shaped = orchard::content::AddBackdrop(s, "test/bands").Get<orchard::content::ShapedBackdrop>();
    shaped->wide = shaped->portrait;
    shaped->wideShape = shaped->portraitShape;
  });
  t.Step();  // the cover fits the backdrop to the screen
  OffscreenFrame frame(160, 90);
  frame.Draw(t.Scene());
  unsetenv("ORCHARD_ASSETS");
  // The picture is 160 x 284 pixels on screen, its rows 97 to 186 showing: red above row
  // 113.6 of it (screen row 16.6), green to row 170.4 (73.4), blue below.
  const struct {
    int y;
    Color seen;
  } probes[] = {{2, kRed}, {14, kRed}, {19, kGreen}, {45, kGreen}, {71, kGreen}, {76, kBlue}, {88, kBlue}};
  for (const auto& p : probes) {
    SCOPED_TRACE(::testing::Message() << "row " << p.y);
    for (const int x : {0, 80, 159}) {
      const Color c = PixelAt(frame.Pixels(), x, p.y);
      EXPECT_NEAR(c.r, p.seen.r, 2 / 255.0);
      EXPECT_NEAR(c.g, p.seen.g, 2 / 255.0);
      EXPECT_NEAR(c.b, p.seen.b, 2 / 255.0);
    }
  }
}

// Frame after frame of the same scene, SDL allocates nothing: not for a panel whose solid
// part is copied apart from its blended edges, nor for one drawn scaled, turned or tinted.
TEST(Renderer, SteadyFramesMakeSdlAllocateNothing) {
  const std::string assets = AssetsWithAPanel();
  setenv("ORCHARD_ASSETS", assets.c_str(), 1);
  testing_support::TestRuntime t;
  t.runtime.SetScreenSize({180, 320});  // 20 pixels a unit: panels of 80
  t.Load([](engine::Scene& s) {
    orchard::content::AddCamera(s, {0, 0, -10}, 8, kSky);
    Sprite(s, {-2, 4, 0}, 0, 0, {1, 1, 1, 1}, "test/panel", {4, 4});  // at its size
    Sprite(s, {2, 4, 0}, 0, 0, {1, 1, 1, 1}, "test/panel", {4, 4}).transform.localScale = {1.1f, 1.1f, 1};
    Sprite(s, {-2, -2, 0}, 30, 0, {1, 1, 1, 1}, "test/panel", {4, 4});      // turned
    Sprite(s, {2, -2, 0}, 0, 0, {0.5f, 1, 1, 0.8f}, "test/panel", {4, 4});  // tinted
  });
  OffscreenFrame frame(180, 320, orchard::app::Pictures::Sizing::Settled);
  unsetenv("ORCHARD_ASSETS");
  for (int i = 0; i < 60; ++i) frame.Draw(t.Scene());  // past the time a new size waits for its raster
  const testing_support::SdlAllocations allocations;
  for (int i = 0; i < 20; ++i) frame.Draw(t.Scene());
  EXPECT_EQ(allocations.Count(), 0);
}

// A square fading in and then drawn plainly, at its size, takes the same raster: drawing it
// plainly for the first time allocates nothing either (SDL notes each surface a texture is
// first copied onto).
TEST(Renderer, ARasterFirstDrawnPlainlyInALaterFrameAllocatesNothing) {
  const std::string assets = AssetsWith("square", R"(<rect width="100" height="100" fill="#00ff00"/>)");
  setenv("ORCHARD_ASSETS", assets.c_str(), 1);
  testing_support::TestRuntime t;
  t.runtime.SetScreenSize({180, 320});
  engine::SpriteRenderer* square = nullptr;
  t.Load([&](engine::Scene& s) {
    orchard::content::AddCamera(s, {0, 0, -10}, 8, kSky);
    square = Sprite(s, {0, 0, 0}, 0, 0, {1, 1, 1, 0.5f}, "test/square", {4, 4}).Get<engine::SpriteRenderer>();
  });
  OffscreenFrame frame(180, 320, orchard::app::Pictures::Sizing::Settled);
  unsetenv("ORCHARD_ASSETS");
  for (int i = 0; i < 60; ++i) frame.Draw(t.Scene());
  square->color = {1, 1, 1, 1};
  const testing_support::SdlAllocations allocations;
  frame.Draw(t.Scene());
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_EQ(PixelAt(frame.Pixels(), 90, 160), kGreen);
}

}  // namespace
