#pragma once
// The drop scene's service locator, on the object tagged "Player": the steering stick, the
// score keeper and the sound player. Found when it is created; read from start steps on.

#include "engine/Behaviour.h"

namespace orchard {

class AudioManager;
class FloatingJoystick1x1;
class Score6x2;

class PlayerManager2x1 : public engine::Behaviour {
 public:
  FloatingJoystick1x1* fj = nullptr;
  Score6x2* score = nullptr;
  AudioManager* am = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace orchard
