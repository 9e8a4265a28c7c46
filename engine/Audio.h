#pragma once
// Sound: clips, the sound source behaviour that plays them as overlapping one-shots,
// and the sink a front end provides (a mixer in the window, a recorder headless).

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  mutable std::vector<float> samples;  // mono, -1 to 1; read them through Samples()
  // Makes the samples on first use while there are none, so a clip built in code is
  // synthesised only when something sounds it (a headless game never does).
  std::function<std::vector<float>()> make = nullptr;

  const std::vector<float>& Samples() const {
    if (samples.empty() && make) samples = make();
    return samples;
  }
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts the clip at once; clips already playing go on.
  virtual void Play(const SoundClip& clip) = 0;
  // A frame begins (before its steps run).
  virtual void FrameBegins() {}
};

// Keeps what was played, frame by frame: the headless runner's and the tests' sink.
class RecordingSink : public AudioSink {
 public:
  void Play(const SoundClip& clip) override { played.push_back(&clip); }
  std::vector<const SoundClip*> played;  // since the last Clear
  void Clear() { played.clear(); }
  void FrameBegins() override { Clear(); }
};

class SoundSource : public Behaviour {
 public:
  void PlayOneShot(const SoundClip& clip);
};

}  // namespace engine
