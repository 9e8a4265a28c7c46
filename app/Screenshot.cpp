// Placeholder until the window front end's drawing lands: shots are refused.
#include "app/Screenshot.h"

#include <cstdio>

namespace orchard::app {

Screenshots::Screenshots(const Options& options) : options_(options) {}

void Screenshots::AfterFrame(engine::Runtime&) {}

bool Screenshots::Finish(engine::Runtime&) {
  if (options_.screenshots.empty()) return ok_;
  std::fprintf(stderr, "orchard: this build cannot draw screenshots yet\n");
  return false;
}

}  // namespace orchard::app
