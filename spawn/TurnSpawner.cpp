#include "spawn/TurnSpawner.h"

namespace orchard {

void TurnSpawner::OnStart() { goPath = skin_; }

void TurnSpawner::GenerateDelay(int index, int c, int r) {
  if (!OnBoard(c, r)) return;
  engine::SceneObject* tile = PlaceOnCell(index, c, r);
  if (tile && boardMap) (*boardMap)[c][r] = tile;
}

engine::SceneObject* TurnSpawner::CreateMergedTile(int index, int c, int r) {
  engine::SceneObject* tile = PlaceOnCell(index, c, r);
  if (tile && startShrinkIn) startShrinkIn(*tile);
  return tile;
}

engine::SceneObject* TurnSpawner::PlaceOnCell(int index, int c, int r) {
  engine::SceneObject* tile = Generate(index);
  // Overwrites the factory's spawn position in the same call, before anything is drawn.
  if (tile) tile->SetWorldPosition(CellPosition(c, r));
  return tile;
}

}  // namespace orchard
