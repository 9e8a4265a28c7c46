#pragma once
// The sound player of a mode scene: clips by index (0 merge, 1 game over), played as
// overlapping one-shots on the sound source of its own object.

#include <vector>

#include "engine/Audio.h"

namespace orchard {

class AudioManager : public engine::Behaviour {
 public:
  std::vector<const engine::SoundClip*> clips;
  engine::SoundSource* source = nullptr;

  // An index outside `clips` plays nothing.
  void Play(int index);

 protected:
  void OnCreate() override;
};

}  // namespace orchard
