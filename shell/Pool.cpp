/*
 * Serves objects from a caller's cache, where being inactive is the only mark of being free. The
 * cache therefore grows only when all of its objects are in use.
 */
#include "shell/Pool.h"

#include "engine/Scene.h"
#include "shell/ResManager.h"

namespace orchard {

engine::SceneObject* CreatePooled(std::vector<engine::SceneObject*>& cache, const std::string& path,
                                  engine::SceneObject& parent) {
  engine::SceneObject* found = nullptr;
  for (engine::SceneObject* o : cache)
    if (!o->IsActive()) {
      found = o;
      break;
    }
  if (!found) {
    const engine::Template* tmpl = ResManager::LoadTemplate(parent.GetScene(), path);
    if (!tmpl) return nullptr;
    found = &parent.GetScene().Copy(*tmpl);
    found->SetParent(&parent, /*keepWorld=*/true);
    cache.push_back(found);
  }
  // Nothing else is reset on a reused object, so the caller has to place it again.
  found->SwitchOn();
  return found;
}

}  // namespace orchard
