#pragma once
// The spawner of a turn board: the pooled fruit factory with the board's skin, putting
// new tiles on cells. It sits on the board's root object beside the board manager.
// The values are the manager's choice; the spawner only places what it is asked for.
//
// The manager (turn/, a folder above this one) hands its spawner what it needs of it when
// the manager is created: its board grid, which new tiles are written into, and how a
// merge result starts shrinking in. A spawner handed nothing still places its tiles.

#include <functional>
#include <string>

#include "spawn/GoGenerate0x0.h"
#include "spawn/TurnBoardCells.h"

namespace orchard {

class TurnSpawner : public GoGenerate0x0 {
 public:
  explicit TurnSpawner(std::string skin) : skin_(std::move(skin)) {}

  // Handed by the board manager.
  TileGrid* boardMap = nullptr;
  std::function<void(engine::SceneObject& tile)> startShrinkIn;

  // A new tile of value `index` on cell (c, r), written into the board grid. The settled
  // grid is left alone: the tile registers there itself when its pop-in ends.
  void GenerateDelay(int index, int c, int r);

 protected:
  void OnStart() override;

  // A merge result of value `index` at cell (c, r), shrinking in from 2.5 times its size.
  // Not entered into either grid: the merge scan does that.
  engine::SceneObject* CreateMergedTile(int index, int c, int r);

 private:
  engine::SceneObject* PlaceOnCell(int index, int c, int r);

  std::string skin_;
};

}  // namespace orchard
