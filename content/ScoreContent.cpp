// Placeholder content until the score subsystem lands.
#include "content/ModeScene.h"

namespace orchard::content {

void AddScoreDisplay(SceneObject&) {}
void AddWinPanel(SceneObject&) {}
void AddGameOverPanel(SceneObject&) {}
void RegisterScoreTemplates(engine::TemplateStore&) {}
void BuildResultsScene(engine::Scene& scene) {
  SceneObject& canvas = AddCanvas(scene);
  AddLabel(canvas, "Title", UiPlacement::At({0.5f, 0.5f}, {900, 200}), "Results", 96, {0.3f, 0.2f, 0.1f, 1});
}

}  // namespace orchard::content
