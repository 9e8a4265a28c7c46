#include "spawn/GoGenerate6x1.h"

#include "turn/FruitCtrlShadow6x1.h"
#include "turn/GoManager6x1.h"
#include "turn/TurnSpawnerImpl.h"

namespace orchard {

template class TurnSpawner<FirstBoardRules>;

engine::SceneObject* GoGenerate6x1::GenerateNew(int index, int c, int r) { return CreateMergedTile(index, c, r); }

}  // namespace orchard
