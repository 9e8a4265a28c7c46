/*
 * Keeps template builders in a map by path; registering stores the builder without running it, and
 * a later registration at the same path replaces it.
 */
#include "engine/Template.h"

#include <vector>

namespace engine {

void TemplateStore::Register(const std::string& path, std::function<void(SceneObject&)> build) {
  const auto slash = path.rfind('/');
  // "Effect/Effect1" gives "Effect1"; a path without a slash is its own name.
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  templates_[path] = Template{std::move(name), std::move(build)};
}

const Template* TemplateStore::Find(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateStore::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, t] : templates_) paths.push_back(path);
  return paths;
}

}  // namespace engine
