#pragma once
// The per-frame JSON trace of the headless runner (docs/headless.md).

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/TraceWriter.h"
#include "engine/Runtime.h"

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

// Fields each subsystem adds (TraceScore.cpp, TraceTurn.cpp, TraceDrop.cpp), in any order:
// the record lists every field by its key.
void AddScoreFields(TraceFields& fields, engine::Scene& scene);
void AddTurnFields(TraceFields& fields, engine::Scene& scene);
void AddDropFields(TraceFields& fields, engine::Scene& scene);

}  // namespace orchard::app
