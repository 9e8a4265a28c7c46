/*
 * Makes TurnSpawner's protected merge step callable from outside the class.
 */
#include "spawn/GoGenerate6x1.h"

namespace orchard {

engine::SceneObject* GoGenerate6x1::GenerateNew(int index, int c, int r) { return CreateMergedTile(index, c, r); }

}  // namespace orchard
