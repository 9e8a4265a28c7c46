// Placeholder content until the turn boards land.
#include "content/ModeScene.h"

namespace orchard::content {

void BuildTurnScene6x1(engine::Scene& scene) {
  AddCamera(scene, {1, 1, -10}, 3, {0.95f, 0.92f, 0.85f, 1});
  AddModeSceneFrame(scene, StickKind::FourWay);
}
void BuildTurnScene6x2(engine::Scene& scene) { BuildTurnScene6x1(scene); }
void RegisterTurnTemplates(engine::TemplateStore&) {}

}  // namespace orchard::content
