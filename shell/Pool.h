#pragma once
// The pool lookup every pooled factory of the game uses (fruits, bursts, score pop-ups).

#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace orchard {

// Takes the first object of `cache` that is not active in the scene; when none is free,
// copies the template at `path`, parents the copy under `parent` keeping its world
// placement and appends it. Then switches the object on and returns it. Null when the
// store has no template at `path` (a set-up error of the scene; nothing is created).
engine::SceneObject* CreatePooled(std::vector<engine::SceneObject*>& cache, const std::string& path,
                                  engine::SceneObject& parent);

}  // namespace orchard
