#pragma once
// A button that loads one scene when clicked: the menu's way to boards beyond its three modes.

#include <string>

#include "engine/Ui.h"

namespace orchard {

class LoadSceneButton : public engine::Behaviour {
 public:
  std::string sceneName;  // set by the scene

 protected:
  void OnStart() override;

 private:
  void Load();
};

}  // namespace orchard
