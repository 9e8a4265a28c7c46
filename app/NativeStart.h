#pragma once
// How a native front end (the headless runner, the window) starts the game host from
// the command line: the scene, seed, frame time and size asked for, and the records in
// the data directory.

#include "app/CommandLine.h"
#include "app/GameHost.h"

namespace orchard::app {

// Opens the records of --data-dir (or the default data directory): call it only once
// the rest of the input is known to be good, so bad input touches no data.
GameStart NativeStart(const Options& options);

}  // namespace orchard::app
