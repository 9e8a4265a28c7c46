#include "shell/SceneLoadClick.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "shell/SceneNames.h"

namespace orchard {

void SceneLoadClick::OnStart() {
  buttonList.clear();
  sceneNameList = {scenes::kDrop, scenes::kTurn1, scenes::kTurn2};
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) buttonList.push_back(Owner().Child(i)->Get<engine::Button>());
  // The wiring stops at the first missing child or button; the buttons before it keep theirs.
  if (buttonList.size() < 1 || !buttonList[0]) return;
  buttonList[0]->onClick.Add<&SceneLoadClick::onClick2x1>(this);
  if (buttonList.size() < 2 || !buttonList[1]) return;
  buttonList[1]->onClick.Add<&SceneLoadClick::onClick6x1>(this);
  if (buttonList.size() < 3 || !buttonList[2]) return;
  buttonList[2]->onClick.Add<&SceneLoadClick::onClick6x2>(this);
}

void SceneLoadClick::LoadEntry(std::size_t index) { GetRuntime().LoadScene(sceneNameList[index]); }

void SceneLoadClick::onClick2x1() { LoadEntry(0); }
void SceneLoadClick::onClick6x1() { LoadEntry(1); }
void SceneLoadClick::onClick6x2() { LoadEntry(2); }

}  // namespace orchard
