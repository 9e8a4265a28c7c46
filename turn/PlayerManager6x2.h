#pragma once
// The service locator of a turn-board scene, on the object tagged "Player": the scene's
// swipe stick, score keeper and sound player, found once when it is created.

#include "engine/Behaviour.h"

namespace orchard {

class AudioManager;
class FloatingJoystick6x1;
class Score6x2;

class PlayerManager6x2 : public engine::Behaviour {
 public:
  FloatingJoystick6x1* fj = nullptr;
  Score6x2* score = nullptr;
  AudioManager* am = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace orchard
