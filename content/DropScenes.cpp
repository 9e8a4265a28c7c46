// Placeholder content until the drop board lands.
#include "content/ModeScene.h"

namespace orchard::content {

void BuildDropScene(engine::Scene& scene) {
  AddCamera(scene, {2.5f, 5, -10}, 7, {0.95f, 0.92f, 0.85f, 1});
  AddModeSceneFrame(scene, StickKind::Steering);
}
void RegisterDropTemplates(engine::TemplateStore&) {}

}  // namespace orchard::content
