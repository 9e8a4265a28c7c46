/*
 * Hooks the click sound at start and recomputes the picture's colour on each Tick from the
 * button's held state. Missing parts only disable the effect that needs them.
 */
#include "shell/ButtonFeel.h"

#include "engine/SceneObject.h"

namespace orchard {

void ButtonFeel::OnStart() {
  button_ = Owner().Get<engine::Button>();
  image_ = Owner().Get<engine::Image>();
  source_ = Owner().Get<engine::SoundSource>();
  // Shading starts from this saved colour and not the current one, so it does not build up while
  // held: a red of 0.5 stays at 0.39. Colour changes made elsewhere later are overwritten.
  if (image_) restColor_ = image_->color;
  if (button_) button_->onClick.Add<&ButtonFeel::Clicked>(this);
}

void ButtonFeel::Tick(float) {
  if (!image_ || !button_) return;
  const bool held = button_->Pressed();
  const float shade = held ? pressedShade : 1;
  image_->color = {restColor_.r * shade, restColor_.g * shade, restColor_.b * shade, restColor_.a};
}

void ButtonFeel::Clicked() {
  if (click && source_) source_->PlayOneShot(*click);
}

}  // namespace orchard
