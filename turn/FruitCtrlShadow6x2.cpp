/*
 * Holds the instantiation of the second board's shadow that its header declares extern.
 */
#include "turn/FruitCtrlShadow6x2.h"

#include "turn/GoManager6x2.h"
#include "turn/TileShadowImpl.h"

namespace orchard {

template class TileShadow<SecondBoardRules>;

}  // namespace orchard
