/*
 * Opens TurnSpawner's protected merge step to callers outside the class.
 */
#include "spawn/GoGenerate6x2.h"

namespace orchard {

engine::SceneObject* GoGenerate6x2::GenerateNew6x2(int index, int c, int r) { return CreateMergedTile(index, c, r); }

}  // namespace orchard
