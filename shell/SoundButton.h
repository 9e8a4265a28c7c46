#pragma once
// The on-screen sound switch: a click flips the runtime's mute state (the same state the
// M key and the front ends use, kept in the settings store), and the button's picture
// shows the state, whichever way it was last switched.

#include <string>

#include "engine/Ui.h"

namespace orchard {

class SoundButton : public engine::Behaviour {
 public:
  std::string soundOnPicture = "ui/button_sound_on";
  std::string soundOffPicture = "ui/button_sound_off";

  void Toggle();

 protected:
  void OnStart() override;
  void Tick(float) override { ShowState(); }

 private:
  void ShowState();

  engine::Image* image_ = nullptr;  // the button's picture, found at the start
};

}  // namespace orchard
