#pragma once
// The cells of the 3x3 turn boards: what a board's spawner (here) and its manager (turn/)
// both name.

#include <array>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace orchard {

inline constexpr int kBoardSize = 3;

// Tile references of the 3x3 board, indexed [column][row]; null for an empty cell.
using TileGrid = std::array<std::array<engine::SceneObject*, kBoardSize>, kBoardSize>;

struct TileCell {
  int x = 0;  // column
  int y = 0;  // row
};

inline bool OnBoard(int c, int r) { return c >= 0 && c < kBoardSize && r >= 0 && r < kBoardSize; }

// Where the tile of cell (c, r) stands in the world.
inline engine::Vector3 CellPosition(int c, int r) { return {static_cast<float>(c), static_cast<float>(r), 0}; }

}  // namespace orchard
