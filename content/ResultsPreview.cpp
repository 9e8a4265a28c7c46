/*
 * Looks up the played mode's panel once at start, copies its title, then checks each frame whether
 * that panel has become active.
 */
#include "content/ResultsPreview.h"

#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "score/Settlement6x2.h"

namespace orchard::content {

void ResultsPreview::OnStart() {
  const engine::SceneObject* panels = Owner().Parent();
  played_ = panels ? panels->Child(Settlement6x2::score.sceneName) : nullptr;
  const engine::SceneObject* title = played_ ? played_->Child("Title") : nullptr;
  const auto* text = title ? title->Get<engine::Text>() : nullptr;
  engine::SceneObject* mine = Owner().Child("Title");
  auto* shown = mine ? mine->Get<engine::Text>() : nullptr;
  if (!text || !shown || Settlement6x2::score.sceneName.empty()) {
    Owner().SwitchOff();
    return;
  }
  // The size must follow the text: the longest mode title needs 44 to stay on one line, while this
  // label starts at 68.
  shown->text = text->text;
  shown->fontSize = text->fontSize;
}

void ResultsPreview::Tick(float) {
  if (played_ && played_->IsActive()) Owner().SwitchOff();
}

}  // namespace orchard::content
