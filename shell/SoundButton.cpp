/*
 * Flips the runtime's mute state on a click and redraws at once. ShowState also runs on each Tick,
 * which picks up changes made elsewhere, and it writes the picture only when it differs.
 */
#include "shell/SoundButton.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace orchard {

void SoundButton::OnStart() {
  image_ = Owner().Get<engine::Image>();
  if (auto* button = Owner().Get<engine::Button>()) button->onClick.Add<&SoundButton::Toggle>(this);
  ShowState();
}

void SoundButton::Toggle() {
  GetRuntime().SetMuted(!GetRuntime().Muted());
  ShowState();
}

void SoundButton::ShowState() {
  const std::string& picture = GetRuntime().Muted() ? soundOffPicture : soundOnPicture;
  if (image_ && image_->picture != picture) image_->picture = picture;
}

}  // namespace orchard
