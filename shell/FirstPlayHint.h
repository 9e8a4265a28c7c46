#pragma once
// A hint shown over a board the first time it is played: its object is shown from the
// scene's start until the first pointer-down anywhere (a finger, or a key acting one out),
// then switched off and remembered in the settings store under "<scene name>hintShown", so
// the hint never shows again. The hint takes no pointer itself: that first touch still
// plays as it would without it.

#include <string>

#include "engine/Behaviour.h"

namespace orchard {

class FirstPlayHint : public engine::Behaviour {
 public:
  static std::string ShownKey(const std::string& sceneName) { return sceneName + "hintShown"; }

 protected:
  void OnStart() override;
  void Tick(float) override;

 private:
  long downsAtStart_ = 0;
};

}  // namespace orchard
