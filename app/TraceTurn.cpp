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
int CellValue(const engine::SceneObject* tile) {
  const int value = tile ? ValueFromName(tile->Name()) : 0;
  return tile && !tile->IsActive() ? -value : value;
}

template <class Manager>
void AddBoard(TraceFields& fields, engine::Scene& scene) {
  const Manager* manager = scene.FindBehaviour<Manager>(engine::Inactive::Include);
  if (!manager) return;
  fields.push_back({"turn", [manager, map = GridRecord(), mapCopy = GridRecord()](TraceWriter& w) mutable {
                      w.BeginObject();
                      w.Key("isMerge").Int(manager->isMerge);
                      w.Key("isMove").Int(manager->isMove);
                      w.Key("map");
                      map.Write(w, manager->map, true, CellValue);
                      w.Key("mapCopy");
                      mapCopy.Write(w, manager->mapCopy, true, CellValue);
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
