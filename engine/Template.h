#pragma once
// Object templates: stored scene objects addressed by path ("Scene6/8", "Effect/Effect1"),
// copied into a scene with Scene::Copy. A template is kept as the code that builds it.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

struct Template {
  std::string name;  // the last part of the path; copies are named "<name>(Clone)"
  std::function<void(SceneObject& root)> build;
};

class TemplateStore {
 public:
  // Registers (or replaces) the template at `path`.
  void Register(const std::string& path, std::function<void(SceneObject& root)> build);
  // The template at `path`, or null.
  const Template* Find(std::string_view path) const;
  std::size_t Size() const { return templates_.size(); }
  std::vector<std::string> Paths() const;

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
