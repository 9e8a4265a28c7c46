#pragma once
// PNG screenshots of headless frames, drawn by the window's drawing code on SDL's
// software renderer at the run's --size.

#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "engine/Runtime.h"

namespace orchard::app {

class OffscreenFrame;

class Screenshots : public FrameCapture {
 public:
  explicit Screenshots(const Options& options);
  ~Screenshots() override;
  // Called at the end of each frame, before a requested load: writes the shots of this
  // frame, and the shots of the last frame when this is the run's last frame.
  void AfterFrame(engine::Runtime& runtime) override;
  // Called when the run is over: writes the last-frame shots of a run of no frames;
  // false when a shot could not be written or names a frame the run did not reach.
  bool Finish(engine::Runtime& runtime) override;

 private:
  void Write(const Options::Screenshot& shot, engine::Runtime& runtime);

  const Options& options_;
  std::unique_ptr<OffscreenFrame> frame_;
  std::vector<bool> written_;
  bool ok_ = true;
};

}  // namespace orchard::app
