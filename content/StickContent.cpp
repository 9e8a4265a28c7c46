// Placeholder content until the touch controls land.
#include "content/ModeScene.h"

namespace orchard::content {

void AddStick(SceneObject&, StickKind) {}
void RegisterStickTemplates(engine::TemplateStore&) {}

}  // namespace orchard::content
