#pragma once
// A player for the benchmarks: a scene of the game at 1080x1920 and 60 frames per second,
// played with random arrow keys (one every 10 to 40 frames, of the keys given), the same
// game for a seed.

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/KeyInput.h"
#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace bench_support {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrameTime = 1.0f / 60;

class RandomPlay {
 public:
  RandomPlay(const std::string& scene, unsigned seed,
             std::vector<orchard::app::Key> keys = {orchard::app::Key::Left, orchard::app::Key::Right,
                                                    orchard::app::Key::Up, orchard::app::Key::Down})
      : keysRng_(seed), keys_(std::move(keys)) {
    orchard::content::RegisterContent(runtime);
    engine::Rng().Seed(seed);
    runtime.SetScreenSize({kWidth, kHeight});
    runtime.Start(scene);
  }

  // One frame, with the key the player presses before it, if any.
  void Frame() {
    if (--untilKey_ <= 0) {
      const int last = static_cast<int>(keys_.size()) - 1;
      const orchard::app::Key key =
          keys_[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, last)(keysRng_))];
      gestures_.Press(key, runtime);
      gestures_.Release(key, runtime);
      untilKey_ = std::uniform_int_distribution<int>(10, 40)(keysRng_);
    }
    gestures_.BeforeFrame(runtime);
    runtime.RunFrame(kFrameTime);
  }

  engine::Runtime runtime;

 private:
  std::mt19937 keysRng_;
  std::vector<orchard::app::Key> keys_;
  orchard::app::KeyGestures gestures_;
  int untilKey_ = 30;
};

}  // namespace bench_support
