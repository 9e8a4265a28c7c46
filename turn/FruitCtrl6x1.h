#pragma once
// The first turn board's tile mover (see TileMover.h). Its merge flight lands within
// 0.05 of the target at half the mover's speed and switches the tile off on landing.

#include "turn/TileMover.h"

namespace orchard {

extern template class TileMover<FirstBoardRules>;

class FruitCtrl6x1 : public TileMover<FirstBoardRules> {
 public:
  TileGrid* map = nullptr;  // the manager's board grid, taken at creation

 protected:
  void OnCreate() override;
};

}  // namespace orchard
