/*
 * Runs the game with no usable display, once per video driver, and checks that it exits with
 * status 2 and that its error output gives the reason and mentions --headless. The driver choice
 * travels through environment variables, which are put back afterwards.
 */
#include <gtest/gtest.h>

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
  };
  const char* display = std::getenv("DISPLAY");
  // Copied because later setenv or unsetenv calls may invalidate getenv's pointer; the pointer
  // itself then only tells unset from set.
  const std::string savedDisplay = display ? display : "";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  unsetenv("DISPLAY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    const auto r = testing_support::RunOrchard({"--data-dir", testing_support::TempDirectory("nodisplay")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  }
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  if (driver)
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
