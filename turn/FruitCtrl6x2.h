#pragma once
// The second turn board's tile mover (see TileMover.h). Its merge flight lands within
// 0.2 of the target at 0.3 of the mover's speed, and the landed tile stays on screen
// one frame longer, after the board is idle again.

#include "turn/TileMover.h"

namespace orchard {

extern template class TileMover<SecondBoardRules>;

class FruitCtrl6x2 : public TileMover<SecondBoardRules> {};

}  // namespace orchard
