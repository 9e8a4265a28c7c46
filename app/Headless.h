#pragma once
// The headless runner: the game without a window, a fixed frame time, an input script,
// a JSON trace and screenshots (docs/headless.md).

#include "app/CommandLine.h"

namespace orchard::app {

// Runs the game headless; the process exit status (0 done, 1 failure, 2 bad input).
int RunHeadless(const Options& options);

}  // namespace orchard::app
