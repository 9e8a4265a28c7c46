#pragma once
// The per-frame JSON trace of the headless runner (docs/headless.md).

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"

namespace orchard::app {

// One frame's record, read after RunFrame.
nlohmann::json TraceFrame(engine::Runtime& runtime);

// Fields each subsystem adds (TraceScore.cpp, TraceTurn.cpp, TraceDrop.cpp).
void AddScoreFields(nlohmann::json& frame, engine::Scene& scene);
void AddTurnFields(nlohmann::json& frame, engine::Scene& scene);
void AddDropFields(nlohmann::json& frame, engine::Scene& scene);

}  // namespace orchard::app
