#pragma once
// The second turn board's manager (see TurnBoardManager.h for the board's rules).

#include "turn/TurnBoardManager.h"

namespace orchard {

extern template class TurnBoardManager<SecondBoardRules>;

class GoManager6x2 : public TurnBoardManager<SecondBoardRules> {};

}  // namespace orchard
