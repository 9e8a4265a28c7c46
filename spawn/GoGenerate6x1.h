#pragma once
// The first turn board's spawner: skin "Scene6".

#include "turn/TurnSpawner.h"

namespace orchard {

extern template class TurnSpawner<FirstBoardRules>;

class GoGenerate6x1 : public TurnSpawner<FirstBoardRules> {
 public:
  // The merge result of value `index` at cell (c, r), already shrinking in; in no grid yet.
  engine::SceneObject* GenerateNew(int index, int c, int r);
};

}  // namespace orchard
