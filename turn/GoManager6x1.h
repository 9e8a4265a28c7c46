#pragma once
// The first turn board's manager (see TurnBoardManager.h for the board's rules).

#include "turn/TurnBoardManager.h"

namespace orchard {

extern template class TurnBoardManager<FirstBoardRules>;

class GoManager6x1 : public TurnBoardManager<FirstBoardRules> {};

}  // namespace orchard
