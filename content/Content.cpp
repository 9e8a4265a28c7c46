/*
 * Ties scene names to the functions that build them and fills the runtime's template store, so a
 * scene can later be started by name alone. It has to run before the first Start, as the
 * benchmarks do.
 */
#include "content/Content.h"

#include "content/ModeScene.h"
#include "shell/SceneNames.h"

namespace orchard::content {

namespace {
// "Scene5x1" is a name the results screens know; no board is written for it.
void BuildEmptyModeScene(engine::Scene& scene) {
  AddCamera(scene, {0, 0, -10}, 5, {0.95f, 0.92f, 0.85f, 1});
  SceneObject& canvas = AddCanvas(scene);
  AddLabel(canvas, "Notice", UiPlacement::At({0.5f, 0.5f}, {1000, 200}), "Nothing grows here yet", 64,
           {0.36f, 0.22f, 0.12f, 1});
}
}  // namespace

void RegisterContent(engine::Runtime& runtime) {
  runtime.RegisterScene(scenes::kMenu, BuildMenuScene);
  // Three names share one builder, which reads the scene's own name to choose its background; a
  // new drop skin needs a name here and a case there.
  runtime.RegisterScene(scenes::kDrop, BuildDropScene);
  runtime.RegisterScene(scenes::kDropSkin1, BuildDropScene);
  runtime.RegisterScene(scenes::kDropLarge, BuildDropScene);
  runtime.RegisterScene(scenes::kTurn1, BuildTurnScene6x1);
  runtime.RegisterScene(scenes::kTurn2, BuildTurnScene6x2);
  runtime.RegisterScene(scenes::kNoBoard, BuildEmptyModeScene);
  runtime.RegisterScene(scenes::kResults, BuildResultsScene);

  engine::TemplateStore& store = runtime.Templates();
  RegisterScoreTemplates(store);
  RegisterStickTemplates(store);
  RegisterTurnTemplates(store);
  RegisterDropTemplates(store);
}

}  // namespace orchard::content
