#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Runtime.h"
#include "tests/support/RunOrchard.h"

namespace {

using testing_support::RunOrchard;
using testing_support::TempDirectory;

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // ARGB, row by row
  bool OneColour() const {
    for (std::uint32_t p : pixels)
      if (p != pixels.front()) return false;
    return true;
  }
};

Png ReadPng(const std::string& file) {
  Png png;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    png.width = cairo_image_surface_get_width(image);
    png.height = cairo_image_surface_get_height(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < png.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      png.pixels.insert(png.pixels.end(), row, row + png.width);
    }
  }
  cairo_surface_destroy(image);
  return png;
}

std::vector<std::string> RegisteredScenes() {
  engine::Runtime runtime;
  orchard::content::RegisterContent(runtime);
  return runtime.SceneNames();
}

// Two seconds in: the boards have filled and their first fruit is falling.
TEST(Screenshots, EveryRegisteredSceneDrawsAPicture) {
  const std::string dir = TempDirectory("scenes");
  for (const std::string& scene : RegisteredScenes()) {
    SCOPED_TRACE(scene);
    const std::string file = dir + "/" + scene + ".png";
    const auto r = RunOrchard({"--headless", "--frames", "120", "--seed", "3", "--scene", scene, "--size", "360x640",
                               "--data-dir", dir, "--screenshot", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const Png png = ReadPng(file);
    EXPECT_EQ(png.width, 360);
    EXPECT_EQ(png.height, 640);
    EXPECT_FALSE(png.OneColour());
  }
}

// Phones, a desktop window and a tablet: every shot fills its whole size with the game
// (where the play area stays whole is the screen-shape test's to check).
TEST(Screenshots, BoardsDrawOnEveryScreenShape) {
  const std::string dir = TempDirectory("shapes");
  for (const char* size : {"1080x2340", "1080x2400", "1920x1080", "600x800"}) {
    for (const char* scene : {"Scene6x1", "Scene2x1"}) {
      SCOPED_TRACE(std::string(scene) + " at " + size);
      const std::string file = dir + "/" + scene + "-" + size + ".png";
      const auto r = RunOrchard({"--headless", "--frames", "60", "--seed", "3", "--scene", scene, "--size", size,
                                 "--data-dir", dir, "--screenshot", file});
      ASSERT_EQ(r.status, 0) << r.err;
      const Png png = ReadPng(file);
      EXPECT_EQ(std::to_string(png.width) + "x" + std::to_string(png.height), size);
      EXPECT_FALSE(png.OneColour());
      // Bars would paint the top-left and bottom-right corners one flat colour.
      EXPECT_NE(png.pixels.front(), png.pixels.back());
    }
  }
}

TEST(Screenshots, AShotOfFrameNShowsThatFrameAsPlayedBeforeALoad) {
  const std::string dir = TempDirectory("frames");
  // The click on frame 2 asks for the mode scene, which replaces the menu after frame 2.
  const auto r = RunOrchard({"--headless", "--frames", "4", "--size", "180x320", "--data-dir", dir, "--input", "-",
                             "--screenshot", dir + "/0.png@0", "--screenshot", dir + "/2.png@2", "--screenshot",
                             dir + "/3.png@3", "--screenshot", dir + "/last.png"},
                            "at 2 click Menu/Play6x1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Png menu = ReadPng(dir + "/0.png"), clicked = ReadPng(dir + "/2.png"), mode = ReadPng(dir + "/3.png");
  ASSERT_FALSE(menu.pixels.empty());
  EXPECT_EQ(clicked.pixels, menu.pixels);
  EXPECT_NE(mode.pixels, menu.pixels);
  EXPECT_EQ(ReadPng(dir + "/last.png").pixels, mode.pixels);
}

// A shot of frame N right before which the script holds the game shows the held page over it;
// the held frames leave the shots of the frames after them as they are.
TEST(Screenshots, AShotOfTheFrameBeforeAHoldShowsTheHostsPageOverIt) {
  const std::string dir = TempDirectory("held");
  const auto shots = [&](const char* scene, const std::string& name, const std::string& script) {
    const auto r = RunOrchard(
        {"--headless", "--frames", "8", "--seed", "3", "--scene", scene, "--size", "180x320", "--data-dir", dir,
         "--input", "-", "--screenshot", dir + "/" + name + "-4.png@4", "--screenshot", dir + "/" + name + "-5.png@5"},
        script);
    EXPECT_EQ(r.status, 0) << r.err;
    return std::pair{ReadPng(dir + "/" + name + "-4.png").pixels, ReadPng(dir + "/" + name + "-5.png").pixels};
  };
  for (const char* scene : {"Scene6x1", "Scene0x0"}) {
    SCOPED_TRACE(scene);
    const auto plain = shots(scene, "plain", "");
    ASSERT_FALSE(plain.first.empty());
    const auto paused = shots(scene, "paused", "at 5 pause 20\n");
    const auto help = shots(scene, "help", "at 5 help 20\n");
    // The menu has no game to pause, only its How to play page.
    if (std::string(scene) == "Scene0x0")
      EXPECT_EQ(paused.first, plain.first);
    else
      EXPECT_NE(paused.first, plain.first);
    EXPECT_NE(help.first, plain.first);
    EXPECT_NE(help.first, paused.first);
    EXPECT_EQ(paused.second, plain.second);
    EXPECT_EQ(help.second, plain.second);
  }
}

TEST(Screenshots, AFrameTheRunNeverReachesIsAFailure) {
  const std::string dir = TempDirectory("late");
  const auto r = RunOrchard({"--headless", "--frames", "3", "--size", "90x160", "--data-dir", dir, "--screenshot",
                             dir + "/late.png@3", "--screenshot", dir + "/missing-dir/shot.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the run ended before frame 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("missing-dir/shot.png"), std::string::npos) << r.err;
}

// A copy of the executable alone in a folder finds no pictures beside it nor in
// ../share/orchard: it draws nothing, headless or in a window, and names both places;
// a headless run that draws nothing needs none; ORCHARD_ASSETS gives it its pictures.
TEST(Screenshots, AGameWithoutItsPicturesDrawsNothingAndSaysWhereItLooked) {
  namespace fs = std::filesystem;
  const std::string dir = TempDirectory("lone");
  const std::string game = dir + "/bin/orchard", shot = dir + "/menu.png";
  fs::create_directories(dir + "/bin");
  fs::copy_file(ORCHARD_BINARY, game);
  unsetenv("ORCHARD_ASSETS");
  const std::string looked = "orchard: cannot find the game's pictures: looked in " + dir + "/bin/assets, " + dir +
                             "/share/orchard; ORCHARD_ASSETS may name their folder\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--headless", "--frames", "1", "--screenshot", shot}, 1, looked},
      {{"--frames", "1"}, 1, looked},
      {{"--headless", "--frames", "1"}, 0, ""},
  };
  for (const auto& c : cases) {
    const auto run = testing_support::RunExecutable(game, c.args);
    EXPECT_EQ(run.status, c.status) << c.args.front();
    EXPECT_EQ(run.err, c.err) << c.args.front();
  }
  EXPECT_FALSE(fs::exists(shot));

  setenv("ORCHARD_ASSETS", (fs::path(ORCHARD_BINARY).parent_path() / "assets").c_str(), 1);
  const auto run =
      testing_support::RunExecutable(game, {"--headless", "--frames", "2", "--size", "90x160", "--screenshot", shot});
  unsetenv("ORCHARD_ASSETS");
  EXPECT_EQ(run.status, 0) << run.err;
  const Png png = ReadPng(shot);
  EXPECT_EQ(png.width, 90);
  EXPECT_FALSE(png.OneColour());
}

}  // namespace
