/*
 * Forwards one-shot clips to the audio sink held by the runtime.
 */
#include "engine/Audio.h"

#include "engine/Runtime.h"

namespace engine {

void SoundSource::PlayOneShot(const SoundClip& clip) { GetRuntime().Audio().Play(clip); }

}  // namespace engine
