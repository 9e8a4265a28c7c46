#pragma once
// The second turn board's spawner: skin "Scene6/6x2".

#include "turn/TurnSpawner.h"

namespace orchard {

extern template class TurnSpawner<SecondBoardRules>;

class GoGenerate6x2 : public TurnSpawner<SecondBoardRules> {
 public:
  // The merge result of value `index` at cell (c, r), already shrinking in; in no grid yet.
  engine::SceneObject* GenerateNew6x2(int index, int c, int r);
};

}  // namespace orchard
