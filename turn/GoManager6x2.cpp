/*
 * Instantiates the second board's manager and supplies the rule hook that makes merge results
 * through the spawner's GenerateNew6x2.
 */
#include "turn/GoManager6x2.h"

#include "spawn/GoGenerate6x2.h"
#include "turn/FruitCtrl6x2.h"
#include "turn/FruitCtrlShadow6x2.h"
#include "turn/TurnBoardManagerImpl.h"

namespace orchard {

template class TurnBoardManager<SecondBoardRules>;

engine::SceneObject* SecondBoardRules::NewMergedTile(GoGenerate6x2& spawner, int value, int c, int r) {
  return spawner.GenerateNew6x2(value, c, r);
}

}  // namespace orchard
