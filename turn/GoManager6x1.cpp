/*
 * Instantiates the first board's manager and supplies the rule hook that makes merge results
 * through the spawner's GenerateNew.
 */
#include "turn/GoManager6x1.h"

#include "spawn/GoGenerate6x1.h"
#include "turn/FruitCtrl6x1.h"
#include "turn/FruitCtrlShadow6x1.h"
#include "turn/TurnBoardManagerImpl.h"

namespace orchard {

template class TurnBoardManager<FirstBoardRules>;

engine::SceneObject* FirstBoardRules::NewMergedTile(GoGenerate6x1& spawner, int value, int c, int r) {
  return spawner.GenerateNew(value, c, r);
}

}  // namespace orchard
