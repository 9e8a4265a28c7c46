#include "app/Trace.h"
#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "drop/MapManager2x1.h"

namespace orchard::app {

namespace {

void GridValues(TraceWriter& w, const FruitGrid& map) {
  w.BeginArray();
  for (const auto& column : map) {
    w.BeginArray();
    for (const engine::SceneObject* fruit : column) w.Int(fruit ? FruitCtrl2x1::IntName(fruit->Name()) : 0);
    w.EndArray();
  }
  w.EndArray();
}

void FallingFruits(TraceWriter& w, engine::Scene& scene) {
  w.BeginArray();
  scene.ForEachBehaviour<FruitCtrl2x1>([&w](const FruitCtrl2x1& fruit) {
    const engine::Vector3 p = fruit.Owner().WorldPosition();
    w.BeginObject();
    w.Key("value").Int(FruitCtrl2x1::IntName(fruit.Owner().Name()));
    w.Key("x").Number(p.x);
    w.Key("y").Number(p.y);
    w.EndObject();
  });
  w.EndArray();
}

}  // namespace

void AddDropFields(TraceFields& fields, engine::Scene& scene) {
  const auto* manager = scene.FindBehaviour<GoManager2x1>(engine::Inactive::Include);
  if (!manager) return;
  fields.push_back({"drop", [manager, &scene](TraceWriter& w) {
                      w.BeginObject();
                      w.Key("countdown").Number(manager->OverSeconds());
                      w.Key("danger").Bool(manager->mm && manager->mm->isStart);
                      w.Key("falling");
                      FallingFruits(w, scene);
                      w.Key("map");
                      GridValues(w, manager->map);
                      w.EndObject();
                    }});
}

}  // namespace orchard::app
