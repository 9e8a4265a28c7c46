#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/sdl/Mixer.h"
#include "content/Sounds.h"
#include "tests/support/TempDir.h"

namespace {

// SDL's disk audio driver writes what the device plays to a file: the mixer's output. A
// null clip waits a frame before the next.
std::string PlayedThrough(const std::string& file, const std::vector<const engine::SoundClip*>& clips, bool muted) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    orchard::app::Mixer mixer;
    EXPECT_TRUE(mixer.HasDevice());
    mixer.SetMuted(muted);
    for (const engine::SoundClip* clip : clips)
      if (clip)
        mixer.Play(*clip);
      else
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return testing_support::TempDir::ReadFile(file);
}

float Loudest(const std::string& bytes) {
  float loudest = 0;
  // Takes the bytes as 32-bit float samples; an incomplete one at the end is ignored, and no
  // samples give 0.
  for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
    float sample = 0;
    std::memcpy(&sample, bytes.data() + i, sizeof(float));
    loudest = std::max(loudest, std::abs(sample));
  }
  return loudest;
}

// Overlapping clips add up while their sum stays under the limiter's ceiling, and are
// limited under it rather than clipped at full scale; a muted mixer plays silence.
TEST(Mixer, MixesOverlappingClipsOnTheDeviceLimitedUnderFullScaleAndMutes) {
  const testing_support::TempDir dir("mixer");
  const engine::SoundClip quiet{"quiet", 44100, std::vector<float>(4410, 0.3f)};
  const engine::SoundClip loud{"loud", 44100, std::vector<float>(4410, 0.9f)};
  const engine::SoundClip& merge = orchard::content::MergeSound();
  struct Case {
    const char* name;
    std::vector<const engine::SoundClip*> clips;
    bool muted;
    float loudest;
  };
  const Case cases[] = {
      {"one clip", {&quiet}, false, 0.3f},
      {"two at once add up", {&quiet, &quiet}, false, 0.6f},
      {"limited under full scale", {&loud, &loud}, false, orchard::app::Mixer::kCeiling},
      {"two merges in one frame", {&merge, &merge}, false, orchard::app::Mixer::kCeiling},
      {"two merges a frame apart", {&merge, nullptr, &merge}, false, orchard::app::Mixer::kCeiling},
      {"a chain of merges", {&merge, &merge, &merge, &merge}, false, orchard::app::Mixer::kCeiling},
      {"muted", {&loud}, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string played = PlayedThrough((dir.path / "out.raw").string(), c.clips, c.muted);
    ASSERT_FALSE(played.empty());
    EXPECT_NEAR(Loudest(played), c.loudest, 1e-4);
  }
}

}  // namespace
