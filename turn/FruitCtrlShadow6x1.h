#pragma once
// The first turn board's tile shadow (see TileShadow.h).

#include "turn/TileShadow.h"

namespace orchard {

extern template class TileShadow<FirstBoardRules>;

class FruitCtrlShadow6x1 : public TileShadow<FirstBoardRules> {};

}  // namespace orchard
