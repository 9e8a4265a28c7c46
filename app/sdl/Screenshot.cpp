/*
 * Renders the requested shots into one offscreen frame shared by them all and saves each as a PNG,
 * marking it in a per-shot flag so that later frames skip it. A failure is remembered until the
 * end of the run and turns the final result false.
 */
#include "app/sdl/Screenshot.h"

#include <cstdio>

#include "app/UserText.h"
#include "app/sdl/OffscreenFrame.h"

namespace orchard::app {

Screenshots::Screenshots(const Options& options) : options_(options), written_(options.screenshots.size()) {}

// Defined here, where OffscreenFrame is complete, as the unique_ptr needs to delete it.
Screenshots::~Screenshots() = default;

void Screenshots::Write(const Options::Screenshot& shot, GameHost& host) {
  if (!frame_) frame_ = std::make_unique<OffscreenFrame>(options_.width, options_.height);
  if (!frame_->Ready() || !host.Runtime().ActiveScene()) {
    ok_ = false;
    return;
  }
  frame_->Draw(host.Draw({static_cast<float>(options_.width), static_cast<float>(options_.height)}));
  // WritePng stands first so that an earlier failure does not short-circuit it.
  ok_ = frame_->WritePng(shot.file) && ok_;
}

void Screenshots::AfterFrame(GameHost& host) {
  const long frame = host.Runtime().FrameCount() - 1;
  // Frames count from 0: with 3 requested, the last is frame 2.
  const bool last = options_.frames && frame == *options_.frames - 1;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    const Options::Screenshot& shot = options_.screenshots[i];
    if (written_[i] || !(shot.frame ? *shot.frame == frame : last)) continue;
    Write(shot, host);
    written_[i] = true;
  }
}

void Screenshots::Held(GameHost& host) {
  engine::Runtime& runtime = host.Runtime();
  if (!runtime.LastFrame().loads.empty()) return;
  for (const Options::Screenshot& shot : options_.screenshots)
    if (shot.frame && *shot.frame == runtime.FrameCount() - 1) Write(shot, host);
}

bool Screenshots::Finish(GameHost& host) {
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    const Options::Screenshot& shot = options_.screenshots[i];
    if (written_[i]) continue;
    // Without a frame limit AfterFrame sees no last frame, so these shots are drawn here.
    if (!shot.frame) {
      Write(shot, host);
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
