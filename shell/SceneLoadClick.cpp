/*
 * Collects the buttons of the child objects in order and ties the first three to fixed entries of
 * the scene name list. Child order, handler order and list order must therefore agree.
 */
#include "shell/SceneLoadClick.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "shell/SceneNames.h"

namespace orchard {

template <auto Handler>
bool SceneLoadClick::Wire(std::size_t entry) {
  if (entry >= buttonList.size() || !buttonList[entry]) return false;
  buttonList[entry]->onClick.Add<Handler>(this);
  return true;
}

void SceneLoadClick::OnStart() {
  buttonList.clear();
  sceneNameList = {scenes::kDrop, scenes::kTurn1, scenes::kTurn2};
  // A child without a button still adds a null entry, which keeps each index equal to the child's
  // position; Wire then refuses the null.
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) buttonList.push_back(Owner().Child(i)->Get<engine::Button>());
  // The wiring stops at the first missing child or button; the buttons before it keep theirs.
  Wire<&SceneLoadClick::onClick2x1>(0) && Wire<&SceneLoadClick::onClick6x1>(1) && Wire<&SceneLoadClick::onClick6x2>(2);
}

void SceneLoadClick::LoadEntry(std::size_t index) { GetRuntime().LoadScene(sceneNameList[index]); }

void SceneLoadClick::onClick2x1() { LoadEntry(0); }
void SceneLoadClick::onClick6x1() { LoadEntry(1); }
void SceneLoadClick::onClick6x2() { LoadEntry(2); }

}  // namespace orchard
