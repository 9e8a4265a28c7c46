/*
 * Writes each requested screenshot at most once: AfterFrame takes those due at the frame just
 * ended, Finish settles the rest, and a failure in either stays in ok_, which Finish returns.
 */
#include "app/sdl/Screenshot.h"

#include <cstdio>

#include "app/UserText.h"
#include "app/sdl/OffscreenFrame.h"

namespace orchard::app {

Screenshots::Screenshots(const Options& options) : options_(options), written_(options.screenshots.size()) {}

Screenshots::~Screenshots() = default;

void Screenshots::Write(const Options::Screenshot& shot, engine::Runtime& runtime) {
  if (!frame_) frame_ = std::make_unique<OffscreenFrame>(options_.width, options_.height);
  if (!frame_->Ready() || !runtime.ActiveScene()) {
    ok_ = false;
    return;
  }
  frame_->Draw(*runtime.ActiveScene());
  // WritePng stands first, so an earlier failure does not keep later shots from being written.
  ok_ = frame_->WritePng(shot.file) && ok_;
}

void Screenshots::AfterFrame(engine::Runtime& runtime) {
  // Counted from 0: with 10 frames asked for, the last is 9, when FrameCount() is 10.
  const long frame = runtime.FrameCount() - 1;
  const bool last = options_.frames && frame == *options_.frames - 1;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    const Options::Screenshot& shot = options_.screenshots[i];
    if (written_[i] || !(shot.frame ? *shot.frame == frame : last)) continue;
    Write(shot, runtime);
    // Set even when Write failed: Finish then does not try the shot again.
    written_[i] = true;
  }
}

bool Screenshots::Finish(engine::Runtime& runtime) {
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    const Options::Screenshot& shot = options_.screenshots[i];
    if (written_[i]) continue;
    if (!shot.frame) {
      Write(shot, runtime);
    } else {
      std::fprintf(stderr, "orchard: no screenshot %s: the run ended before frame %ld\n", Quoted(shot.file).c_str(),
                   *shot.frame);
      ok_ = false;
    }
    written_[i] = true;
  }
  return ok_;
}

}  // namespace orchard::app
