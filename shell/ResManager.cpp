#include "shell/ResManager.h"

#include "engine/Runtime.h"

namespace orchard {

const engine::Template* ResManager::LoadTemplate(const std::string& path) {
  engine::Runtime* runtime = engine::Runtime::Current();
  return runtime ? runtime->Templates().Find(path) : nullptr;
}

}  // namespace orchard
