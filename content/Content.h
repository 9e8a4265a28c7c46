#pragma once
// Registers every scene of the game and every object template with a runtime.

#include "engine/Runtime.h"

namespace orchard::content {

void RegisterContent(engine::Runtime& runtime);

}  // namespace orchard::content
