#include "spawn/GoGenerate6x2.h"

#include "turn/FruitCtrlShadow6x2.h"
#include "turn/GoManager6x2.h"
#include "turn/TurnSpawnerImpl.h"

namespace orchard {

template class TurnSpawner<SecondBoardRules>;

engine::SceneObject* GoGenerate6x2::GenerateNew6x2(int index, int c, int r) { return CreateMergedTile(index, c, r); }

}  // namespace orchard
