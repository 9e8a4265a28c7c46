#include "app/Trace.h"
#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "drop/MapManager2x1.h"

namespace orchard::app {

namespace {

nlohmann::json GridValues(const FruitGrid& map) {
  nlohmann::json columns = nlohmann::json::array();
  for (const auto& column : map) {
    nlohmann::json values = nlohmann::json::array();
    for (const engine::SceneObject* fruit : column) values.push_back(fruit ? FruitCtrl2x1::IntName(fruit->Name()) : 0);
    columns.push_back(std::move(values));
  }
  return columns;
}

nlohmann::json FallingFruits(engine::Scene& scene) {
  nlohmann::json falling = nlohmann::json::array();
  for (FruitCtrl2x1* fruit : scene.FindBehaviours<FruitCtrl2x1>()) {
    const engine::Vector3 p = fruit->Owner().WorldPosition();
    falling.push_back({{"value", FruitCtrl2x1::IntName(fruit->Owner().Name())}, {"x", p.x}, {"y", p.y}});
  }
  return falling;
}

}  // namespace

void AddDropFields(nlohmann::json& frame, engine::Scene& scene) {
  const auto* manager = scene.FindBehaviour<GoManager2x1>(engine::Inactive::Include);
  if (!manager) return;
  frame["drop"] = {
      {"map", GridValues(manager->map)},
      {"falling", FallingFruits(scene)},
      {"danger", manager->mm && manager->mm->isStart},
      {"countdown", manager->OverSeconds()},
  };
}

}  // namespace orchard::app
