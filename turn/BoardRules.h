#pragma once
// What the two turn boards share (the 3x3 grid and its cells, spawn/TurnBoardCells.h) and
// where they differ. Each board's classes are thin names over shared templates
// parameterised by one of the two rule sets below; a difference between the boards lives
// here and nowhere else (the skins are named by the spawners, in spawn/).

#include <array>
#include <cstddef>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "spawn/GoGenerate6x1.h"
#include "spawn/GoGenerate6x2.h"
#include "spawn/TurnBoardCells.h"

namespace orchard {

namespace turn_board {

// Moves the four entries of block (c, r) one place counter-clockwise: (c, r + 1) to
// (c, r), (c, r) to (c + 1, r), (c + 1, r) to (c + 1, r + 1), (c + 1, r + 1) to (c, r + 1).
template <class Grid>
void TurnBlock(Grid& grid, int c, int r) {
  auto lowLeft = grid[c][r];
  grid[c][r] = grid[c][r + 1];
  grid[c][r + 1] = grid[c + 1][r + 1];
  grid[c + 1][r + 1] = grid[c + 1][r];
  grid[c + 1][r] = lowLeft;
}

// Up to four cells, held in place: the idle merge scan asks for them every frame.
struct Neighbours {
  TileCell cells[4];
  int count = 0;
  void Add(TileCell cell) { cells[count++] = cell; }
  bool empty() const { return count == 0; }
  std::size_t size() const { return static_cast<std::size_t>(count); }
  const TileCell* begin() const { return cells; }
  const TileCell* end() const { return cells + count; }
};

// The orthogonal neighbours of (c, r) that lie on the board: left, right, below, above.
inline Neighbours NeighboursOf(int c, int r) {
  Neighbours cells;
  if (c - 1 >= 0) cells.Add({c - 1, r});
  if (c + 1 < kBoardSize) cells.Add({c + 1, r});
  if (r - 1 >= 0) cells.Add({c, r - 1});
  if (r + 1 < kBoardSize) cells.Add({c, r + 1});
  return cells;
}

// The order in which one pass of the merge scan visits the cells: centre, edges, corners.
inline constexpr std::array<TileCell, 9> kMergeScanOrder = {
    {{1, 1}, {0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 0}}};

// The neighbours that merge into `centre`: those whose mergeable tile is the same as the
// centre's. tileAt(cell) is a cell's mergeable tile, or a value that tests false.
template <class TileAt, class Same>
Neighbours MergingNeighbours(TileCell centre, const TileAt& tileAt, const Same& same) {
  Neighbours merging;
  const auto mine = tileAt(centre);
  if (!mine) return merging;
  for (const TileCell n : NeighboursOf(centre.x, centre.y))
    if (const auto theirs = tileAt(n); theirs && same(mine, theirs)) merging.Add(n);
  return merging;
}

}  // namespace turn_board

// The tile shadow on a tile's first child, or null.
template <class Shadow>
Shadow* ShadowOf(const engine::SceneObject& tile) {
  engine::SceneObject* first = tile.Child(0);
  return first ? first->template Get<Shadow>() : nullptr;
}

class GoManager6x1;
class FruitCtrl6x1;
class FruitCtrlShadow6x1;
class GoManager6x2;
class FruitCtrl6x2;
class FruitCtrlShadow6x2;

struct FirstBoardRules {
  using Manager = GoManager6x1;
  using Spawner = GoGenerate6x1;
  using Mover = FruitCtrl6x1;
  using Shadow = FruitCtrlShadow6x1;

  static constexpr const char* kSkin = Spawner::kSkin;
  static constexpr int kWinValue = 2048;

  // A new tile's value: k drawn uniformly from kFirstDraw to kFirstDraw + 11, then
  // kNewTileValues[k - kFirstDraw]. 4 and 32 only ever come from merging here.
  static constexpr int kFirstDraw = 1;
  static constexpr std::array<int, 12> kNewTileValues = {1, 1, 2, 2, 8, 8, 16, 16, 64, 64, 128, 1};

  // Merge flight: rate factor on the mover's speed, and the distance at which it lands.
  static constexpr float kFlightRateFactor = 0.5f;
  static constexpr float kFlightLandingDistance = 0.05f;
  // Whether a landed tile stays on screen for one more frame before it is switched off.
  static constexpr bool kFlightLingersOneFrame = false;

  // The spawner's operation that makes a merge result.
  static engine::SceneObject* NewMergedTile(GoGenerate6x1& spawner, int value, int c, int r);
};

struct SecondBoardRules {
  using Manager = GoManager6x2;
  using Spawner = GoGenerate6x2;
  using Mover = FruitCtrl6x2;
  using Shadow = FruitCtrlShadow6x2;

  static constexpr const char* kSkin = Spawner::kSkin;
  static constexpr int kWinValue = 1024;

  // 64 and above only ever come from merging here.
  static constexpr int kFirstDraw = 0;
  static constexpr std::array<int, 12> kNewTileValues = {1, 1, 1, 2, 2, 2, 4, 8, 16, 16, 32, 1};

  static constexpr float kFlightRateFactor = 0.3f;
  static constexpr float kFlightLandingDistance = 0.2f;
  static constexpr bool kFlightLingersOneFrame = true;

  static engine::SceneObject* NewMergedTile(GoGenerate6x2& spawner, int value, int c, int r);
};

}  // namespace orchard
