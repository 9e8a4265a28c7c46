/*
 * Instantiates the first board's mover and fills its grid pointer.
 */
#include "turn/FruitCtrl6x1.h"

#include "spawn/GoGenerate6x1.h"
#include "turn/FruitCtrlShadow6x1.h"
#include "turn/GoManager6x1.h"
#include "turn/TileMoverImpl.h"

namespace orchard {

template class TileMover<FirstBoardRules>;

void FruitCtrl6x1::OnCreate() {
  // Must run first, since it finds the gom read below.
  TileMover::OnCreate();
  map = gom ? &gom->map : nullptr;
}

}  // namespace orchard
