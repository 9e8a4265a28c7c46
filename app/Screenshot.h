#pragma once
// PNG screenshots of headless frames.

#include "app/CommandLine.h"
#include "engine/Runtime.h"

namespace orchard::app {

class Screenshots {
 public:
  explicit Screenshots(const Options& options);
  // Called at the end of each frame: writes the shots asked for at this frame.
  void AfterFrame(engine::Runtime& runtime);
  // Writes the shots of the last frame; false when one could not be written.
  bool Finish(engine::Runtime& runtime);

 private:
  const Options& options_;
  bool ok_ = true;
};

}  // namespace orchard::app
