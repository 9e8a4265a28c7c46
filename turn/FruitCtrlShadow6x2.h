#pragma once
// The second turn board's tile shadow (see TileShadow.h).

#include "turn/TileShadow.h"

namespace orchard {

extern template class TileShadow<SecondBoardRules>;

class FruitCtrlShadow6x2 : public TileShadow<SecondBoardRules> {};

}  // namespace orchard
