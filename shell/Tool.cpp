/*
 * Adapts the engine's random generator to bounds that include both ends.
 */
#include "shell/Tool.h"

#include "engine/Random.h"

namespace orchard {

// Int leaves out its upper bound, hence max + 1.
int Tool::RandomIxF(int min, int max) { return engine::Rng().Int(min, max + 1); }

float Tool::RandomIxF(float min, float max) { return engine::Rng().Float(min, max); }

// Draws -1 or 0 and turns the 0 into 1.
int Tool::Sign() { return engine::Rng().Int(-1, 1) == -1 ? -1 : 1; }

}  // namespace orchard
