// What the window draws, pinned by pictures: a recorded game of each board played through
// the host as the window plays it, drawn every frame as the window draws (settled sizing:
// coarse sizes, tiles, turned rasters, the resampler's stretching) from a disk cache that a
// first pass has warmed, compared with committed frames. The same to the eye passes (a
// resampler's rounding, a codec's), a picture moved, missing or drawn in other colours does not.
// A frame that differs, or has no golden yet, is written to golden-drawn/ in the folder the
// test runs in (the build's).

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Journal.h"
#include "app/sdl/OffscreenFrame.h"
#include "app/sdl/RasterCache.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::OffscreenFrame;

const fs::path kGoldens = fs::path(__FILE__).parent_path() / "golden";

// XRGB pixels, rows `stride` bytes apart, as RGB, row by row.
std::vector<std::uint8_t> Rgb(const void* pixels, int width, int height, int stride) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + y * stride);
    for (int x = 0; x < width; ++x)
      for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<std::uint8_t>(row[x] >> shift));
  }
  return rgb;
}

// An opaque PNG's pixels as RGB; empty when it cannot be read or is not width x height.
std::vector<std::uint8_t> ReadPng(const fs::path& file, int width, int height) {
  std::vector<std::uint8_t> rgb;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(image) == width &&
      cairo_image_surface_get_height(image) == height) {
    rgb = Rgb(cairo_image_surface_get_data(image), width, height, cairo_image_surface_get_stride(image));
  }
  cairo_surface_destroy(image);
  return rgb;
}

struct Likeness {
  double psnr = INFINITY;  // dB
  double farShare = 0;     // of pixels with a channel off by more than 2 %
};

Likeness Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  constexpr int kFar = 255 * 2 / 100;
  double squares = 0;
  long far = 0;
  for (std::size_t i = 0; i < a.size(); i += 3) {
    bool off = false;
    for (std::size_t c = i; c < i + 3; ++c) {
      const int d = a[c] - b[c];
      squares += d * d;
      off = off || std::abs(d) > kFar;
    }
    far += off;
  }
  Likeness likeness;
  if (squares > 0) likeness.psnr = 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.size()) / squares);
  likeness.farShare = static_cast<double>(far) / static_cast<double>(a.size() / 3);
  return likeness;
}

orchard::app::Journal ReadJournal(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return orchard::app::ParseJournal(text.str());
}

// Plays the journal through a host, drawing every frame on `frame`; calls shot(n) after
// drawing each frame n.
template <typename Shot>
void Play(const orchard::app::Journal& journal, OffscreenFrame& frame, Shot&& shot) {
  orchard::app::GameHost host;
  orchard::app::GameStart start;
  orchard::app::StartFromHeader(journal.header, start);
  ASSERT_TRUE(host.Start(std::move(start)));
  host.Replay(journal);
  for (long n = 0; n < journal.frames; ++n) {
    host.StepFrame();
    frame.Draw(host.Draw());
    shot(n);
  }
}

TEST(WindowGolden, EveryBoardDrawsAsItsGoldenFramesFromAWarmCache) {
  // Each board's journal: a bot's game of 900 frames at 360x640, seed 7. The frames: a turn
  // board mid-turn, its tiles' shadows spinning, and later; a drop board's first fruit
  // falling, and a well filled.
  const struct {
    const char* board;
    std::vector<long> frames;
  } boards[] = {
      {"Scene6x1", {40, 96, 890}}, {"Scene6x2", {40, 890}},  {"Scene1x1", {120, 890}},
      {"Scene2x1", {120, 890}},    {"Scene3x1", {120, 890}},
  };
  const testing_support::TempDir work("golden");
  for (const auto& b : boards) {
    SCOPED_TRACE(b.board);
    const orchard::app::Journal journal = ReadJournal(kGoldens / (std::string(b.board) + ".journal"));
    ASSERT_TRUE(journal.error.empty()) << journal.error;
    const int width = journal.header.width, height = journal.header.height;
    orchard::app::RasterCache cache(work.path / b.board);
    {
      OffscreenFrame cold(width, height, orchard::app::Pictures::Sizing::Settled, &cache);
      Play(journal, cold, [](long) {});
    }
    cache.Flush();
    OffscreenFrame warm(width, height, orchard::app::Pictures::Sizing::Settled, &cache);
    std::size_t next = 0;
    Play(journal, warm, [&](long n) {
      if (next == b.frames.size() || b.frames[next] != n) return;
      ++next;
      const std::string name = std::string(b.board) + "-" + std::to_string(n) + ".png";
      const std::vector<std::uint8_t> golden = ReadPng(kGoldens / name, width, height);
      const Likeness likeness = golden.empty()
                                    ? Likeness{0, 1}
                                    : Compare(Rgb(warm.Pixels().pixels, width, height, warm.Pixels().pitch), golden);
      const bool alike = likeness.psnr >= 50 && likeness.farShare <= 0.005;
      const fs::path drawn = fs::current_path() / "golden-drawn" / name;
      if (!alike) {
        fs::create_directories(drawn.parent_path());
        warm.WritePng(drawn);
      }
      EXPECT_TRUE(alike) << name << ": PSNR " << likeness.psnr << " dB, " << likeness.farShare * 100
                         << " % of pixels off by more than 2 %; drawn: " << drawn.string();
    });
    EXPECT_EQ(next, b.frames.size()) << "the journal ends before its last golden frame";
  }
}

}  // namespace
