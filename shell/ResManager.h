#pragma once
// The template loader: finds an object template by its path in the runtime's store.

#include <string>

#include "engine/Template.h"

namespace orchard {

class ResManager {
 public:
  // The template stored under `path` ("Effect/Effect1", "Scene6/8"), or null. Creates nothing.
  static const engine::Template* LoadTemplate(const std::string& path);
};

}  // namespace orchard
