#include "app/sdl/Mixer.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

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

bool OpenDevice() {
  const QuietStderr quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) == 0;
}

}  // namespace

Mixer::Mixer() {
  if (!OpenDevice()) {
    std::fprintf(stderr, "orchard: no sound (%s); the game plays silent\n", SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_QuerySpec(&frequency_, &format_, &channels_);
}

Mixer::~Mixer() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::ChunkFor(const engine::SoundClip& clip) {
  auto it = converted_.find(&clip);
  if (it != converted_.end() && it->second.name == clip.name && it->second.sampleCount == clip.Samples().size())
    return it->second.chunk;
  if (it != converted_.end()) {  // another clip now lives at this address
    Mix_HaltChannel(-1);
    Mix_FreeChunk(it->second.chunk);
    converted_.erase(it);
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0)
    return nullptr;
  Converted converted;
  converted.name = clip.name;
  converted.sampleCount = clip.Samples().size();
  cvt.len = static_cast<int>(clip.Samples().size() * sizeof(float));
  converted.bytes.resize(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(converted.bytes.data(), clip.Samples().data(), static_cast<std::size_t>(cvt.len));
  cvt.buf = converted.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) return nullptr;
  return converted_.emplace(&clip, std::move(converted)).first->second.chunk;
}

void Mixer::Play(const engine::SoundClip& clip) {
  if (!open_ || muted_ || clip.Samples().empty()) return;
  // With every channel busy the new sound is dropped, not a playing one cut short.
  if (Mix_Chunk* chunk = ChunkFor(clip)) Mix_PlayChannel(-1, chunk, 0);
}

void Mixer::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (open_) Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace orchard::app
