/*
 * Runs the game with no display variables set, once for each choice of SDL video driver, and
 * checks its exit status and its message. The cases reach the game only through environment
 * variables, so the test saves them first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/sdl/Window.h"
#include "tests/support/RunOrchard.h"

namespace {

TEST(Window, WithoutADisplayTheGameExitsWithStatusTwoAndPointsToHeadless) {
  struct Case {
    const char* driver;
    const char* reason;  // part of the message
  } cases[] = {
      {"dummy", "shows nothing"},     // what the test runs and CI set
      {"x11", "no display to open"},  // an X11 desktop without its DISPLAY
      // Nothing named at all: no library is tried, so no line but ours.
      {nullptr, "neither DISPLAY nor WAYLAND_DISPLAY"},
  };
  const char* display = std::getenv("DISPLAY");
  // Copied, because changing the environment may invalidate what getenv returned. The pointer
  // itself serves later only to tell a variable that was unset from one set to an empty string.
  const std::string savedDisplay = display ? display : "";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string savedWayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver ? c.driver : "no driver");
    if (c.driver)
      setenv("SDL_VIDEODRIVER", c.driver, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    const auto r = testing_support::RunOrchard({"--data-dir", testing_support::TempDirectory("nodisplay")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    // Exactly one newline: nothing else may add a line of its own to the error output.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The loop only ever removes the two display variables, so one that was unset needs no action.
  // The driver was set by the loop, so it must be removed again if it was unset before.
  if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  if (driver)
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
