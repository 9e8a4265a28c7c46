#pragma once
// The first turn board's spawner: skin "Scene6".

#include "spawn/TurnSpawner.h"

namespace orchard {

class GoGenerate6x1 : public TurnSpawner {
 public:
  static constexpr const char* kSkin = "Scene6";

  GoGenerate6x1() : TurnSpawner(kSkin) {}

  // The merge result of value `index` at cell (c, r), already shrinking in; in no grid yet.
  engine::SceneObject* GenerateNew(int index, int c, int r);
};

}  // namespace orchard
