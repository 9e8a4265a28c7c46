#include "app/sdl/Mixer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace orchard::app {

namespace {
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a merge to sound on its frame

// Holds back what the audio libraries write to stderr themselves while a device is looked
// for (a machine without a sound card gets a page of it); the mixer says it in one line.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

// Holds the audio thread off while the game thread changes the voices.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

Mixer::Mixer() {
  SDL_AudioSpec want{}, have{};
  want.freq = kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;  // the clips are mono; SDL spreads them over the device's channels
  want.samples = kBufferFrames;
  want.callback = &Mixer::Fill;
  want.userdata = this;
  {
    const QuietStderr quiet;
    // No changes allowed: SDL converts our mono floats to whatever the device takes.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (device_ == 0) {
    std::fprintf(stderr, "orchard: no sound (%s); the game plays silent\n", SDL_GetError());
    return;
  }
  frequency_ = have.freq;
  constexpr double kRecoverySeconds = 0.1;
  recovery_ = static_cast<float>(1 - std::exp(-1 / (kRecoverySeconds * frequency_)));
  SDL_PauseAudioDevice(device_, 0);
}

Mixer::~Mixer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Fill(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void Mixer::Mix(float* out, std::size_t count) {
  std::fill(out, out + count, 0.0f);
  for (Voice& voice : voices_) {
    if (!voice.samples) continue;
    const std::vector<float>& samples = *voice.samples;
    const std::size_t n = std::min(count, samples.size() - voice.next);
    if (!muted_)
      for (std::size_t i = 0; i < n; ++i) out[i] += samples[voice.next + i];
    voice.next += n;
    if (voice.next >= samples.size()) voice = {};
  }
  for (std::size_t i = 0; i < count; ++i) {
    const float peak = std::abs(out[i]) * gain_;
    if (peak > kCeiling) gain_ *= kCeiling / peak;
    out[i] *= gain_;
    gain_ += (1 - gain_) * recovery_;
  }
}

const std::vector<float>* Mixer::SamplesFor(const engine::SoundClip& clip) {
  const std::vector<float>& source = clip.Samples();
  auto it = converted_.find(&clip);
  if (it != converted_.end() && it->second.name == clip.name && it->second.sampleCount == source.size())
    return &it->second.samples;
  if (it != converted_.end()) {  // another clip now lives at this address
    const DeviceLock lock(device_);
    for (Voice& voice : voices_)
      if (voice.samples == &it->second.samples) voice = {};
    converted_.erase(it);
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, AUDIO_F32SYS, 1, frequency_) < 0) return nullptr;
  Converted converted{clip.name, source.size(), {}};
  cvt.len = static_cast<int>(source.size() * sizeof(float));
  std::vector<Uint8> bytes(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(bytes.data(), source.data(), static_cast<std::size_t>(cvt.len));
  cvt.buf = bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  const std::size_t made = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
  converted.samples.resize(made);
  std::memcpy(converted.samples.data(), bytes.data(), made * sizeof(float));
  return &converted_.emplace(&clip, std::move(converted)).first->second.samples;
}

void Mixer::Play(const engine::SoundClip& clip) {
  if (device_ == 0 || muted_ || clip.Samples().empty()) return;
  const std::vector<float>* samples = SamplesFor(clip);
  if (!samples || samples->empty()) return;
  const DeviceLock lock(device_);
  // With every voice busy the new sound is dropped, not a playing one cut short.
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.samples; });
  if (free != voices_.end()) *free = {samples, 0};
}

void Mixer::SetMuted(bool muted) {
  if (muted == muted_ || device_ == 0) {
    muted_ = muted;
    return;
  }
  const DeviceLock lock(device_);
  muted_ = muted;
}

}  // namespace orchard::app
