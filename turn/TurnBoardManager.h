#pragma once
// The manager of a 3x3 turn board. A swipe turns one of the four overlapping 2x2 blocks
// a quarter turn; whenever the board is idle a merge scan lets every settled tile absorb
// its equal orthogonal neighbours at once; cells left by absorbed tiles are refilled
// with random tiles that differ from their neighbours; a board whose nine values are all
// different at one of its five-second checks ends the game five seconds later.
//
// Grids, both [column][row]: `map` says which tile belongs to each cell; `mapCopy` holds
// the tiles that may merge (a tile joins it when its pop-in or shrink-in ends, and every
// move copies the whole board grid into it). The busy counters `isMove` and `isMerge`
// are raised by the tile movers; moves and merge scans only happen while both are 0.
//
// A winning merge leaves its switched-off tile in the board grid until the win panel
// closes. That tile never merges and is never moved, wherever turns carry its cell, and
// the panel's callback refills whichever cells hold such a tile when it runs.
//
// Services missing from the scene (locator, stick, score keeper, sound player, frame
// scaler) are skipped rather than followed.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "turn/BoardRules.h"

namespace orchard {

class FloatingJoystick6x1;
class MapCtrl6x2;
class PlayerManager6x2;
class Score6x2;

template <class Rules>
class TurnBoardManager : public engine::Behaviour {
 public:
  using Spawner = typename Rules::Spawner;

  TileGrid map{};
  TileGrid mapCopy{};
  Spawner* gog = nullptr;
  PlayerManager6x2* pm = nullptr;
  std::int32_t isMove = 0;
  std::int32_t isMerge = 0;

  bool IsIdle() const { return isMove == 0 && isMerge == 0; }

  // The stick's four moves: each turns its block when the board is idle, else is dropped.
  void MoveUp();     // block (0, 1)
  void MoveDown();   // block (1, 0)
  void MoveLeft();   // block (0, 0)
  void MoveRight();  // block (1, 1)
  void MoveMap(int x, int y);
  // Turns block (c, r) a quarter turn counter-clockwise and starts the tiles' motions.
  void ChangPos(int c, int r);
  void MapCopy();
  // One pass of the merge scan over the cells in tfMapList order.
  void Merry();
  // Fills merryList with the settled neighbours of `item` that merge into it.
  void CheckTF(TileCell item);
  static int IntName(std::string_view name);
  void TFMapList();

  // The initial fill, column by column; run by the named call "GenerateStart".
  void GenerateStart();
  // Refills cell (c, r) with a new tile whose value differs from its neighbours'.
  void Generate6x2(int c, int r);
  int Check(int c, int r);
  int GetIndex();
  // The game-over test, started once: every 5 s, whether all nine values differ.
  engine::Routine CheckMap();
  void GameOver();

  // Whether the cell holds a tile that a win switched off, waiting for the panel to close.
  bool AwaitsWinRefill(int c, int r) const { return OnBoard(c, r) && winRefillPending[c][r]; }

 protected:
  TurnBoardManager();
  void OnCreate() override;
  void OnStart() override;
  void Tick(float dt) override;

 private:
  engine::SceneObject* MergeableTile(int c, int r) const;
  void MergeInto(TileCell p);
  void OpenWinPanel(TileCell p);
  void SendAbsorbedTilesFlying(TileCell p);
  // The win panel's callback: refills every cell that holds a tile switched off by a win.
  void RefillWinningCells();
  bool BoardIsStuck();

  FloatingJoystick6x1* fj = nullptr;
  Score6x2* score = nullptr;
  MapCtrl6x2* mc = nullptr;
  std::vector<TileCell> tfMapList;
  std::vector<engine::SceneObject*> merryList;
  std::vector<engine::SceneObject*> checkList;
  std::vector<engine::SceneObject*> tfList;
  // Cells whose tile a win switched off; turns carry the marks with the tiles.
  std::array<std::array<bool, kBoardSize>, kBoardSize> winRefillPending{};
};

}  // namespace orchard
