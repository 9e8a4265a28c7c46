#pragma once
// The window's sound output: clips mixed as overlapping one-shots straight on SDL's audio
// device (the game plays only clips it synthesises, so no decoder library is needed).
// Their sum goes through a limiter: merges in the same frame or a frame apart add up past
// full scale, which a hard clip would turn into a crackle; the limiter takes its gain down
// at once to keep the peak under its ceiling, and lets it back up over a tenth of a second.
// Without an audio device the game still runs, silent (one line on stderr says so).

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace orchard::app {

class Mixer : public engine::AudioSink {
 public:
  static constexpr int kChannels = 32;      // one-shots that can sound at once
  static constexpr float kCeiling = 0.89f;  // about 1 dB under full scale

  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void Play(const engine::SoundClip& clip) override;
  // Silences what is playing and what is played from now on, until unmuted.
  void SetMuted(bool muted);
  bool HasDevice() const { return device_ != 0; }

 private:
  // A clip at the device's rate; kept as long as the mixer, since a voice may still play it.
  struct Converted {
    std::string name;
    std::size_t sampleCount = 0;
    std::vector<float> samples;
  };
  struct Voice {
    const std::vector<float>* samples = nullptr;  // null: free
    std::size_t next = 0;
  };

  const std::vector<float>* SamplesFor(const engine::SoundClip& clip);
  static void Fill(void* mixer, Uint8* stream, int bytes);
  void Mix(float* out, std::size_t count);

  SDL_AudioDeviceID device_ = 0;
  int frequency_ = 0;
  float gain_ = 1;      // the limiter's, read and written by the audio thread only
  float recovery_ = 0;  // of the gain's way back to 1, each sample
  bool muted_ = false;  // read by the audio thread under the device lock
  std::array<Voice, kChannels> voices_{};
  std::map<const engine::SoundClip*, Converted> converted_;
};

}  // namespace orchard::app
