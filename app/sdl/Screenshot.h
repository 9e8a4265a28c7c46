#pragma once
// PNG screenshots of headless frames, as the player sees them (the host's draw list, a host
// page over the game included), drawn by the window's drawing code on SDL's software renderer
// at the run's --size.

#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/Headless.h"

namespace orchard::app {

class OffscreenFrame;

class Screenshots : public FrameCapture {
 public:
  explicit Screenshots(const Options& options);
  ~Screenshots() override;
  // Called at the end of each frame, before a requested load: writes the shots of this
  // frame, and the shots of the last frame when this is the run's last frame.
  void AfterFrame(GameHost& host) override;
  // Called at the end of a hold of the script: writes the shots of the frame before again,
  // the held page over it, unless that frame loaded a scene (the hold shows the new one).
  void Held(GameHost& host) override;
  // Called when the run is over: writes the last-frame shots of a run of no frames;
  // false when a shot could not be written or names a frame the run did not reach.
  bool Finish(GameHost& host) override;

 private:
  void Write(const Options::Screenshot& shot, GameHost& host);

  const Options& options_;
  std::unique_ptr<OffscreenFrame> frame_;
  std::vector<bool> written_;
  bool ok_ = true;
};

}  // namespace orchard::app
