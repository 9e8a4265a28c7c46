#pragma once
// The game's sounds, synthesised in code once per process, when first sounded.

#include "engine/Audio.h"

namespace orchard::content {

const engine::SoundClip& MergeSound();     // clip 0 of every mode scene
const engine::SoundClip& GameOverSound();  // clip 1
const engine::SoundClip& ClickSound();     // buttons
const engine::SoundClip& WinSound();       // the win panel's, played beside the sound player's clips

}  // namespace orchard::content
