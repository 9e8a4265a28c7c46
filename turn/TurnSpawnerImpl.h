#pragma once
// The shared spawner code; included by each board's spawner source, which instantiates it.

#include "turn/TurnSpawner.h"

namespace orchard {

template <class Rules>
void TurnSpawner<Rules>::OnStart() {
  goPath = Rules::kSkin;
  gom = Owner().template Get<typename Rules::Manager>();
}

template <class Rules>
void TurnSpawner<Rules>::GenerateDelay(int index, int c, int r) {
  if (!OnBoard(c, r)) return;
  engine::SceneObject* tile = PlaceOnCell(index, c, r);
  if (tile && gom) gom->map[c][r] = tile;
}

template <class Rules>
engine::SceneObject* TurnSpawner<Rules>::CreateMergedTile(int index, int c, int r) {
  engine::SceneObject* tile = PlaceOnCell(index, c, r);
  if (!tile) return nullptr;
  if (auto* shadow = ShadowOf<typename Rules::Shadow>(*tile)) shadow->GenerateNew();
  return tile;
}

template <class Rules>
engine::SceneObject* TurnSpawner<Rules>::PlaceOnCell(int index, int c, int r) {
  engine::SceneObject* tile = Generate(index);
  // Overwrites the factory's spawn position in the same call, before anything is drawn.
  if (tile) tile->SetWorldPosition(CellPosition(c, r));
  return tile;
}

}  // namespace orchard
