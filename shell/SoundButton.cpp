#include "shell/SoundButton.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace orchard {

void SoundButton::OnStart() {
  if (auto* button = Owner().Get<engine::Button>()) button->onClick.Add<&SoundButton::Toggle>(this);
  ShowState();
}

void SoundButton::Toggle() {
  GetRuntime().SetMuted(!GetRuntime().Muted());
  ShowState();
}

void SoundButton::ShowState() {
  auto* image = Owner().Get<engine::Image>();
  const std::string& picture = GetRuntime().Muted() ? soundOffPicture : soundOnPicture;
  if (image && image->picture != picture) image->picture = picture;
}

}  // namespace orchard
