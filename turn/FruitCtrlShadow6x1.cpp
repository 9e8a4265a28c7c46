/*
 * Holds the instantiation of the first board's shadow that its header declares extern.
 */
#include "turn/FruitCtrlShadow6x1.h"

#include "turn/GoManager6x1.h"
#include "turn/TileShadowImpl.h"

namespace orchard {

template class TileShadow<FirstBoardRules>;

}  // namespace orchard
