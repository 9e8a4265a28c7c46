#pragma once
// The per-frame JSON trace of the headless runner (docs/headless.md).

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/TraceWriter.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace orchard::app {

// One frame's record, read after RunFrame: one line of JSON (no newline) appended to `out`.
void WriteTraceFrame(engine::Runtime& runtime, std::string& out);
// The same record read as JSON, for what looks into it rather than writes it out.
nlohmann::json TraceFrame(engine::Runtime& runtime);

// A field of the frame's record: its key and what writes its value.
struct TraceField {
  std::string_view key;
  std::function<void(TraceWriter&)> write;
};
using TraceFields = std::vector<TraceField>;

// A grid of objects (columns of cells) as arrays of the cells' values, written again only when
// a cell holds another object, or, where the value depends on it, another active state: a
// value is read from the object's name, which changes only with the tree, and the fields are
// gathered again with it.
class GridRecord {
 public:
  template <class Grid, class CellValue>
  void Write(TraceWriter& w, const Grid& grid, bool activeMatters, CellValue value) {
    if (!Same(grid, activeMatters)) {
      Keep(grid, activeMatters);
      written_.Clear();
      written_.BeginArray();
      for (const auto& column : grid) {
        written_.BeginArray();
        for (const engine::SceneObject* cell : column) written_.Int(value(cell));
        written_.EndArray();
      }
      written_.EndArray();
    }
    w.Json(written_.Written());
  }

 private:
  template <class Grid>
  bool Same(const Grid& grid, bool activeMatters) const {
    if (written_.Written().empty()) return false;
    std::size_t column = 0, at = 0;
    for (const auto& cells : grid) {
      // A column's cells are contiguous: compared as bytes, all at once.
      const std::size_t n = std::size(cells);
      if (column == heights_.size() || heights_[column++] != n ||
          (n && std::memcmp(std::data(cells), cells_.data() + at, n * sizeof cells_[0]) != 0))
        return false;
      at += std::size(cells);
    }
    if (column != heights_.size()) return false;
    if (activeMatters)
      for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] && cells_[i]->IsActive() != active_[i]) return false;
    return true;
  }
  template <class Grid>
  void Keep(const Grid& grid, bool activeMatters) {
    heights_.clear();
    cells_.clear();
    active_.clear();
    for (const auto& cells : grid) {
      heights_.push_back(std::size(cells));
      for (const engine::SceneObject* cell : cells) {
        cells_.push_back(cell);
        active_.push_back(activeMatters && cell && cell->IsActive());
      }
    }
  }

  std::vector<std::size_t> heights_;  // of each column
  std::vector<const engine::SceneObject*> cells_;
  std::vector<bool> active_;  // where it matters
  TraceWriter written_;
};

// Fields each subsystem adds (TraceScore.cpp, TraceTurn.cpp, TraceDrop.cpp), in any order:
// the record lists every field by its key. They are gathered when a scene starts and again
// whenever its tree changes, not every frame, so a field looks up what it reads as it is
// gathered (behaviours, objects, lists of them: objects live as long as their scene) and reads
// only what a frame may change (values, active flags) as it writes.
void AddScoreFields(TraceFields& fields, engine::Scene& scene);
void AddTurnFields(TraceFields& fields, engine::Scene& scene);
void AddDropFields(TraceFields& fields, engine::Scene& scene);

}  // namespace orchard::app
