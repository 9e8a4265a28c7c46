// The turn boards' trace fields: both grids and the busy counters.
#include <string_view>

#include "app/Trace.h"
#include "shell/SceneNames.h"
#include "spawn/ValueLadder.h"
#include "turn/GoManager6x1.h"
#include "turn/GoManager6x2.h"

namespace orchard::app {

namespace {

// Three column arrays of three values, [c][r]: 0 for an empty cell, the negative of the
// value for a switched-off tile (a win's tile waiting for its refill).
void GridValues(TraceWriter& w, const TileGrid& grid) {
  w.BeginArray();
  for (const auto& column : grid) {
    w.BeginArray();
    for (const engine::SceneObject* tile : column) {
      const int value = tile ? ValueFromName(tile->Name()) : 0;
      w.Int(tile && !tile->IsActive() ? -value : value);
    }
    w.EndArray();
  }
  w.EndArray();
}

template <class Manager>
void AddBoard(TraceFields& fields, engine::Scene& scene) {
  const Manager* manager = scene.FindBehaviour<Manager>(engine::Inactive::Include);
  if (!manager) return;
  fields.push_back({"turn", [manager](TraceWriter& w) {
                      w.BeginObject();
                      w.Key("isMerge").Int(manager->isMerge);
                      w.Key("isMove").Int(manager->isMove);
                      w.Key("map");
                      GridValues(w, manager->map);
                      w.Key("mapCopy");
                      GridValues(w, manager->mapCopy);
                      w.EndObject();
                    }});
}

}  // namespace

void AddTurnFields(TraceFields& fields, engine::Scene& scene) {
  const std::string_view name = scene.Name();
  if (name == scenes::kTurn1) AddBoard<GoManager6x1>(fields, scene);
  if (name == scenes::kTurn2) AddBoard<GoManager6x2>(fields, scene);
}

}  // namespace orchard::app
