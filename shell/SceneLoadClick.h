#pragma once
// The mode menu: wires the first three child buttons of its object to the three modes.

#include <string>
#include <vector>

#include "engine/Ui.h"

namespace orchard {

class SceneLoadClick : public engine::Behaviour {
 public:
  void onClick2x1();
  void onClick6x1();
  void onClick6x2();

 protected:
  void OnStart() override;

 private:
  void LoadEntry(std::size_t index);
  // Adds Handler to the button of `entry`; false when there is no such button.
  template <auto Handler>
  bool Wire(std::size_t entry);

  std::vector<engine::Button*> buttonList;
  std::vector<std::string> sceneNameList;
};

}  // namespace orchard
