#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/Trace.h"
#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "drop/MapManager2x1.h"

namespace orchard::app {

namespace {

// The fruits live (falling) at the end of a frame, from every fruit of the tree, switched off or
// not, looked at again only when something was switched on or off.
class FallingFruits {
 public:
  FallingFruits(const engine::Scene& scene, std::vector<const FruitCtrl2x1*> fruits)
      : scene_(&scene), fruits_(std::move(fruits)) {}

  void Write(TraceWriter& w) {
    // Kept from scene to scene: every fruit falls through the same heights and is steered
    // through the same places between columns.
    thread_local RepeatedNumbers heights, places;
    if (listedAt_ != scene_->SwitchVersion()) ListLive();
    w.BeginArray();
    for (const FruitCtrl2x1* fruit : live_) {
      const engine::Vector3 p = fruit->Owner().WorldPosition();
      w.BeginObject();
      w.Key("value").Int(FruitCtrl2x1::IntName(fruit->Owner().Name()));
      w.Key("x");
      places.Write(w, p.x);
      w.Key("y");
      heights.Write(w, p.y);
      w.EndObject();
    }
    w.EndArray();
  }

 private:
  void ListLive() {
    live_.clear();
    for (const FruitCtrl2x1* fruit : fruits_)
      if (engine::Scene::Live(*fruit)) live_.push_back(fruit);
    listedAt_ = scene_->SwitchVersion();
  }

  const engine::Scene* scene_;
  std::vector<const FruitCtrl2x1*> fruits_;  // in scene order
  std::vector<const FruitCtrl2x1*> live_;
  std::optional<std::uint64_t> listedAt_;  // the switch version live_ was listed at
};

}  // namespace

void AddDropFields(TraceFields& fields, engine::Scene& scene) {
  const auto* manager = scene.FindBehaviour<GoManager2x1>(engine::Inactive::Include);
  if (!manager) return;
  std::vector<const FruitCtrl2x1*> fruits;  // every fruit, switched off or not: a new one changes the tree
  scene.ForEachBehaviour<FruitCtrl2x1>([&fruits](const FruitCtrl2x1& fruit) { fruits.push_back(&fruit); },
                                       engine::Inactive::Include);
  fields.push_back({"drop", [manager, falling = FallingFruits(scene, std::move(fruits)),
                             map = GridRecord()](TraceWriter& w) mutable {
                      w.BeginObject();
                      w.Key("countdown").Number(manager->OverSeconds());
                      w.Key("danger").Bool(manager->mm && manager->mm->isStart);
                      w.Key("falling");
                      falling.Write(w);
                      w.Key("map");
                      map.Write(w, manager->map, false, [](const engine::SceneObject* fruit) {
                        return fruit ? FruitCtrl2x1::IntName(fruit->Name()) : 0;
                      });
                      w.EndObject();
                    }});
}

}  // namespace orchard::app
