#include "content/Sounds.h"

#include <cmath>

namespace orchard::content {

namespace {
// A plain decaying tone; the art pass replaces these with richer voices.
engine::SoundClip Tone(const char* name, float hz, float seconds) {
  engine::SoundClip clip{name, 44100, {}};
  const int n = static_cast<int>(seconds * clip.sampleRate);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / clip.sampleRate;
    clip.samples.push_back(0.4f * std::sin(6.2831853f * hz * t) * std::exp(-6 * t / seconds));
  }
  return clip;
}
}  // namespace

const engine::SoundClip& MergeSound() {
  static const engine::SoundClip clip = Tone("merge", 880, 0.15f);
  return clip;
}

const engine::SoundClip& GameOverSound() {
  static const engine::SoundClip clip = Tone("gameover", 220, 0.8f);
  return clip;
}

const engine::SoundClip& ClickSound() {
  static const engine::SoundClip clip = Tone("click", 1500, 0.04f);
  return clip;
}

}  // namespace orchard::content
