#include <vector>

#include "app/Trace.h"
#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "drop/MapManager2x1.h"

namespace orchard::app {

namespace {

void FallingFruits(TraceWriter& w, const std::vector<const FruitCtrl2x1*>& fruits) {
  thread_local RepeatedNumbers heights;  // kept from scene to scene: every fruit falls through the same
  w.BeginArray();
  for (const FruitCtrl2x1* fruit : fruits) {
    if (!engine::Scene::Live(*fruit)) continue;
    const engine::Vector3 p = fruit->Owner().WorldPosition();
    w.BeginObject();
    w.Key("value").Int(FruitCtrl2x1::IntName(fruit->Owner().Name()));
    w.Key("x").Number(p.x);
    w.Key("y");
    heights.Write(w, p.y);
    w.EndObject();
  }
  w.EndArray();
}

}  // namespace

void AddDropFields(TraceFields& fields, engine::Scene& scene) {
  const auto* manager = scene.FindBehaviour<GoManager2x1>(engine::Inactive::Include);
  if (!manager) return;
  std::vector<const FruitCtrl2x1*> fruits;  // every fruit, switched off or not: a new one changes the tree
  scene.ForEachBehaviour<FruitCtrl2x1>([&fruits](const FruitCtrl2x1& fruit) { fruits.push_back(&fruit); },
                                       engine::Inactive::Include);
  fields.push_back({"drop", [manager, fruits = std::move(fruits), map = GridRecord()](TraceWriter& w) mutable {
                      w.BeginObject();
                      w.Key("countdown").Number(manager->OverSeconds());
                      w.Key("danger").Bool(manager->mm && manager->mm->isStart);
                      w.Key("falling");
                      FallingFruits(w, fruits);
                      w.Key("map");
                      map.Write(w, manager->map, false, [](const engine::SceneObject* fruit) {
                        return fruit ? FruitCtrl2x1::IntName(fruit->Name()) : 0;
                      });
                      w.EndObject();
                    }});
}

}  // namespace orchard::app
