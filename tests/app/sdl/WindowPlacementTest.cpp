/*
 * Checks how a window's position and size survive from one run to the next through a file in the
 * data directory. A short-lived object usually stands for each run: one remembers a rectangle, and
 * a newly constructed one reads the file and offers the rectangle only if it fits the displays
 * given. Other tests cover unusable files, needless rewrites and running without a directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sdl/WindowPlacement.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::WindowPlacement;

// SDL_Rect is a plain C struct without an equality operator, so the fields are compared one by
// one.
bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A wide display on the left and a smaller one to its right.
const std::vector<SDL_Rect> kDisplays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

// A rectangle must lie wholly inside a single display. At x = 1700 a width of 500 ends at 2200,
// past the first display's edge at 1920, though the two displays together would cover it; x = 3300
// lies beyond the second one's end at 1920 + 1280 = 3200.
TEST(WindowPlacement, OpensWhereTheLastRunLeftItWhenThatStillFitsADisplay) {
  const fs::path dir = testing_support::TempDirectory("placement-fit");
  const struct {
    SDL_Rect left;
    bool used;
  } cases[] = {
      {{100, 80, 540, 960}, true},    {{2000, 40, 500, 900}, true},  // on the second display
      {{1700, 40, 500, 900}, false},                                 // across both: wholly inside neither
      {{3300, 40, 500, 900}, false},                                 // on a display there is no longer
      {{0, 0, 1920, 1100}, false},                                   // taller than the display
      {{-200, 100, 540, 960}, false},                                // partly off the left edge
  };
  for (const auto& c : cases) {
    // Two separate objects are used so that the rectangle has to travel through the file, not
    // through memory.
    WindowPlacement(dir).Remember(c.left);
    const auto opened = WindowPlacement(dir).Fitting(kDisplays);
    SCOPED_TRACE(std::to_string(c.left.x) + "," + std::to_string(c.left.y) + " " + std::to_string(c.left.w) + "x" +
                 std::to_string(c.left.h));
    ASSERT_EQ(opened.has_value(), c.used);
    if (opened) {
      EXPECT_TRUE(Same(*opened, c.left));
    }
  }
}

TEST(WindowPlacement, AFileThatIsNoPlacementIsKeptAsideAndCountsAsNone) {
  // Each text fails in its own way: not JSON, not an object, a missing height, a height that is a
  // string, a fractional x, a zero width, and a height too large for a 32-bit int.
  const char* texts[] = {
      "junk",
      "[10, 20, 300, 500]",
      R"({"x": 10, "y": 20, "width": 300})",
      R"({"x": 10, "y": 20, "width": 300, "height": "500"})",
      R"({"x": 10.5, "y": 20, "width": 300, "height": 500})",
      R"({"x": 10, "y": 20, "width": 0, "height": 500})",
      R"({"x": 10, "y": 20, "width": 300, "height": 99999999999})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const fs::path dir = testing_support::TempDirectory("placement-bad");
    std::ofstream(dir / WindowPlacement::kFileName) << text;
    // Only the constructor runs under the capture, so the file must be read, reported and set
    // aside there, before any placement is asked for.
    testing::internal::CaptureStderr();
    const WindowPlacement placement(dir);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(placement.Fitting(kDisplays));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("window.json.corrupt"), std::string::npos) << err;
    std::ifstream kept(dir / "window.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
  }
}

// Every write renames a new file into place, so the file's inode tells whether one happened.
ino_t FileNumber(const fs::path& file) {
  // Gives 0 when there is no file. Had nothing ever been written, both numbers would be 0 and the
  // later check for a changed number would fail.
  struct stat entry {};
  return ::stat(file.c_str(), &entry) == 0 ? entry.st_ino : 0;
}

TEST(WindowPlacement, AnUnchangedPlacementIsNotWrittenAgain) {
  const fs::path dir = testing_support::TempDirectory("placement-same");
  const fs::path file = dir / WindowPlacement::kFileName;
  const SDL_Rect left{100, 80, 540, 960}, moved{120, 80, 540, 960};
  WindowPlacement(dir).Remember(left);
  const ino_t written = FileNumber(file);
  // A new object has no memory of the earlier call, so skipping the write relies on comparing with
  // what the file holds.
  WindowPlacement(dir).Remember(left);
  EXPECT_EQ(FileNumber(file), written);
  WindowPlacement(dir).Remember(moved);
  EXPECT_NE(FileNumber(file), written);
  EXPECT_TRUE(Same(*WindowPlacement(dir).Fitting(kDisplays), moved));
}

// The same object is asked straight after remembering a rectangle that fits the first display, so
// even within one run nothing is offered.
TEST(WindowPlacement, WithoutADataDirectoryNothingIsRemembered) {
  WindowPlacement placement(std::nullopt);
  placement.Remember({100, 80, 540, 960});
  EXPECT_FALSE(placement.Fitting(kDisplays));
}

}  // namespace
