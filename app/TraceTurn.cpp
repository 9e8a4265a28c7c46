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
nlohmann::json GridValues(const TileGrid& grid) {
  nlohmann::json columns = nlohmann::json::array();
  for (const auto& column : grid) {
    nlohmann::json values = nlohmann::json::array();
    for (const engine::SceneObject* tile : column) {
      const int value = tile ? ValueFromName(tile->Name()) : 0;
      values.push_back(tile && !tile->IsActive() ? -value : value);
    }
    columns.push_back(std::move(values));
  }
  return columns;
}

template <class Manager>
void AddBoard(nlohmann::json& frame, engine::Scene& scene) {
  const Manager* manager = scene.FindBehaviour<Manager>(engine::Inactive::Include);
  if (!manager) return;
  frame["turn"] = {
      {"map", GridValues(manager->map)},
      {"mapCopy", GridValues(manager->mapCopy)},
      {"isMove", manager->isMove},
      {"isMerge", manager->isMerge},
  };
}

}  // namespace

void AddTurnFields(nlohmann::json& frame, engine::Scene& scene) {
  const std::string_view name = scene.Name();
  if (name == scenes::kTurn1) AddBoard<GoManager6x1>(frame, scene);
  if (name == scenes::kTurn2) AddBoard<GoManager6x2>(frame, scene);
}

}  // namespace orchard::app
