/*
 * Plays clips on the sound source found at creation; without a source, or for a null clip, Play
 * does nothing.
 */
#include "shell/AudioManager.h"

#include "engine/SceneObject.h"

namespace orchard {

void AudioManager::OnCreate() { source = Owner().Get<engine::SoundSource>(); }

void AudioManager::Play(int index) {
  if (!source || index < 0 || index >= static_cast<int>(clips.size()) || !clips[index]) return;
  source->PlayOneShot(*clips[index]);
}

}  // namespace orchard
