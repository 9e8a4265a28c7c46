#pragma once
// The window's sound output: clips played through SDL_mixer as overlapping one-shots.
// Without an audio device the game still runs, silent (one line on stderr says so).

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace orchard::app {

class Mixer : public engine::AudioSink {
 public:
  static constexpr int kChannels = 32;  // one-shots that can sound at once

  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void Play(const engine::SoundClip& clip) override;
  // Silences what is playing and what is played from now on, until unmuted.
  void SetMuted(bool muted);
  bool HasDevice() const { return open_; }

 private:
  // A clip in the device's format; kept as long as the mixer, since a chunk may still play.
  struct Converted {
    std::string name;
    std::size_t sampleCount = 0;
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const engine::SoundClip& clip);

  bool open_ = false;
  bool muted_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::map<const engine::SoundClip*, Converted> converted_;
};

}  // namespace orchard::app
