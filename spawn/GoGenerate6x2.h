#pragma once
// The second turn board's spawner: skin "Scene6/6x2".

#include "spawn/TurnSpawner.h"

namespace orchard {

class GoGenerate6x2 : public TurnSpawner {
 public:
  static constexpr const char* kSkin = "Scene6/6x2";

  GoGenerate6x2() : TurnSpawner(kSkin) {}

  // The merge result of value `index` at cell (c, r), already shrinking in; in no grid yet.
  engine::SceneObject* GenerateNew6x2(int index, int c, int r);
};

}  // namespace orchard
