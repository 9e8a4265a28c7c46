#pragma once
// A player for the benchmarks: a scene of the game at 1080x1920 and 60 frames per second,
// played with random arrow keys (one every 10 to 40 frames), the same game for a seed.

#include <random>
#include <string>

#include "app/KeyInput.h"
#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace bench_support {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrameTime = 1.0f / 60;

class RandomPlay {
 public:
  RandomPlay(const std::string& scene, unsigned seed) : keysRng_(seed) {
    orchard::content::RegisterContent(runtime);
    engine::Rng().Seed(seed);
    runtime.SetScreenSize({kWidth, kHeight});
    runtime.Start(scene);
  }

  // One frame, with the key the player presses before it, if any.
  void Frame() {
    if (--untilKey_ <= 0) {
      static constexpr orchard::app::Key kArrows[] = {orchard::app::Key::Left, orchard::app::Key::Right,
                                                      orchard::app::Key::Up, orchard::app::Key::Down};
      const orchard::app::Key key = kArrows[std::uniform_int_distribution<int>(0, 3)(keysRng_)];
      keys_.Press(key, runtime);
      keys_.Release(key, runtime);
      untilKey_ = std::uniform_int_distribution<int>(10, 40)(keysRng_);
    }
    keys_.BeforeFrame(runtime);
    runtime.RunFrame(kFrameTime);
  }

  engine::Runtime runtime;

 private:
  std::mt19937 keysRng_;
  orchard::app::KeyGestures keys_;
  int untilKey_ = 30;
};

}  // namespace bench_support
