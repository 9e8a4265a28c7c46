/*
 * Connects the button on its own object, if there is one; sceneName is read at the click, not at
 * start.
 */
#include "shell/LoadSceneButton.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace orchard {

void LoadSceneButton::OnStart() {
  if (auto* button = Owner().Get<engine::Button>()) button->onClick.Add<&LoadSceneButton::Load>(this);
}

void LoadSceneButton::Load() { GetRuntime().LoadScene(sceneName); }

}  // namespace orchard
