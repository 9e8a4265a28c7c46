#pragma once
// The headless runner: the game without a window, a fixed frame time, an input script,
// a JSON trace and screenshots (docs/headless.md).

#include "app/CommandLine.h"
#include "app/GameHost.h"

namespace orchard::app {

// Takes the screenshots of a headless run, of what the host shows (GameHost::Draw); drawing
// lives with the window (app/sdl/).
class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // Called at the end of each frame, before a requested load replaces the scene.
  virtual void AfterFrame(GameHost& host) = 0;
  // Called at the end of a hold of the script (pause, help) before the next frame: the
  // shots of the frame before show the held page over it.
  virtual void Held(GameHost& host) = 0;
  // Called when the run is over; false when a shot failed.
  virtual bool Finish(GameHost& host) = 0;
};

// Runs the game headless; the process exit status (0 done, 1 failure, 2 bad input).
// `screenshots` is null in a build that cannot draw: asking for one is then bad input.
int RunHeadless(const Options& options, FrameCapture* screenshots);

}  // namespace orchard::app
