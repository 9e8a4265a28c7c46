#pragma once
// The template loader: finds an object template by its path in the store of the runtime
// that runs the given scene.

#include <string>

#include "engine/Template.h"

namespace engine {
class Scene;
}

namespace orchard {

class ResManager {
 public:
  // The template stored under `path` ("Effect/Effect1", "Scene6/8"), or null. Creates nothing.
  static const engine::Template* LoadTemplate(const engine::Scene& scene, const std::string& path);
};

}  // namespace orchard
