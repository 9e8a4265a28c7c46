/*
 * Instantiates the second board's mover, which the header's extern declaration leaves to this
 * source.
 */
#include "turn/FruitCtrl6x2.h"

#include "spawn/GoGenerate6x2.h"
#include "turn/FruitCtrlShadow6x2.h"
#include "turn/GoManager6x2.h"
#include "turn/TileMoverImpl.h"

namespace orchard {

template class TileMover<SecondBoardRules>;

}  // namespace orchard
