#pragma once
// What the two turn boards share (the 3x3 grid and its cells) and where they differ.
// Each board's classes are thin names over shared templates parameterised by one of
// the two rule sets below; a difference between the boards lives here and nowhere else.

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

// The tile shadow on a tile's first child, or null.
template <class Shadow>
Shadow* ShadowOf(const engine::SceneObject& tile) {
  engine::SceneObject* first = tile.Child(0);
  return first ? first->template Get<Shadow>() : nullptr;
}

class GoManager6x1;
class GoGenerate6x1;
class FruitCtrl6x1;
class FruitCtrlShadow6x1;
class GoManager6x2;
class GoGenerate6x2;
class FruitCtrl6x2;
class FruitCtrlShadow6x2;

struct FirstBoardRules {
  using Manager = GoManager6x1;
  using Spawner = GoGenerate6x1;
  using Mover = FruitCtrl6x1;
  using Shadow = FruitCtrlShadow6x1;

  static constexpr const char* kSkin = "Scene6";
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

  static constexpr const char* kSkin = "Scene6/6x2";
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
