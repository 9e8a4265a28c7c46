#pragma once
// The game window: SDL2, the game filling a resizable, high-density aware window of any
// shape, mouse, touch and keys as pointer events, sound through SDL's audio device.

#include "app/CommandLine.h"

namespace orchard::app {

// Runs the game in a window until it is closed (or for --frames N frames); the process
// exit status: 0 closed, 2 no display or bad input.
// With ORCHARD_TIMING set in the environment, the time from the process's start to the
// first presented frame goes to stderr, and as the window closes the whole frames' median,
// 99th percentile and count over 8.3 ms (events, steps, drawing and presenting), past the
// first second.
int RunWindow(const Options& options);

}  // namespace orchard::app
