/*
 * Lookups that can be chained without null checks between them: ChildOf passes a null parent on as
 * null and SetLabel ignores a null object, so a missing node just leaves its label unwritten.
 */
#include "score/ResultsScreenParts.h"

namespace orchard {

std::string WinCountText(int count) { return "x" + std::to_string(count); }

engine::SceneObject* ChildOf(engine::SceneObject* parent, const std::string& name) {
  return parent ? parent->Child(name) : nullptr;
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
