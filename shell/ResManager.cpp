/*
 * Looks up a template through the scene's runtime; a scene without a runtime gives null, like an
 * unknown path.
 */
#include "shell/ResManager.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace orchard {

const engine::Template* ResManager::LoadTemplate(const engine::Scene& scene, const std::string& path) {
  return scene.HasRuntime() ? scene.GetRuntime().Templates().Find(path) : nullptr;
}

}  // namespace orchard
