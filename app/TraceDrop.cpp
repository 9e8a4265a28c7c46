// Placeholder until the subsystem's trace fields land.
#include "app/Trace.h"

namespace orchard::app {

void AddDropFields(nlohmann::json&, engine::Scene&) {}

}  // namespace orchard::app
