#include "score/ResultsScreenParts.h"

namespace orchard {

std::string WinCountText(int count) {
  std::string text = "x";  // appended, not "x" + ...: g++ 12 at -O3 warns falsely on that form
  text += std::to_string(count);
  return text;
}

void SetLabel(engine::SceneObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->Get<engine::Text>()) label->text = text;
}

engine::Button* ButtonOnChild(engine::SceneObject& owner, const char* name) {
  engine::SceneObject* child = owner.Child(name);
  return child ? child->Get<engine::Button>() : nullptr;
}

}  // namespace orchard
