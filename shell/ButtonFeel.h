#pragma once
// The feel of a button under a finger: its picture darkens while it is held down, and a
// soft click sounds when it is clicked, on the sound source of its object. Add it beside
// the button, its image and a sound source.

#include "engine/Audio.h"
#include "engine/Ui.h"

namespace orchard {

class ButtonFeel : public engine::Behaviour {
 public:
  const engine::SoundClip* click = nullptr;  // set by the scene
  float pressedShade = 0.78f;                // the picture's colour is multiplied by this while held

 protected:
  void OnStart() override;
  void Tick(float) override;

 private:
  void Clicked();

  engine::Button* button_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::SoundSource* source_ = nullptr;
  engine::Color restColor_;
};

}  // namespace orchard
