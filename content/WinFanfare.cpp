/*
 * Sounds the win clip at each switch-on; an object without a sound source stays silent.
 */
#include "content/WinFanfare.h"

#include "content/Sounds.h"
#include "engine/Audio.h"
#include "engine/SceneObject.h"

namespace orchard::content {

void WinFanfare::OnSwitchedOn() {
  if (auto* source = Owner().Get<engine::SoundSource>()) source->PlayOneShot(WinSound());
}

}  // namespace orchard::content
