#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "shell/SceneNames.h"
#include "turn/GoManager6x1.h"
#include "turn/GoManager6x2.h"

namespace orchard::app {

namespace {

constexpr int kFramesAfterMove = 3;  // the swipe's release, then the board's busy counters rise
constexpr int kFramesAfterStep = 2;
// What the best merge of the swipe after counts against one made now: enough to set one up.
constexpr double kNextMergeWeight = 0.9;
// A fast drop asked for while the fruit still grows in is lost: asked again until it lands.
constexpr int kFramesBetweenDrops = 15;

using ValueGrid = std::array<std::array<int, kBoardSize>, kBoardSize>;

// The arrow that turns each block, in the manager's block order (c, r).
struct BlockArrow {
  TileCell block;
  Key arrow;
};
constexpr BlockArrow kBlockArrows[] = {
    {{0, 1}, Key::Up}, {{1, 0}, Key::Down}, {{0, 0}, Key::Left}, {{1, 1}, Key::Right}};

// The score one pass of the merge scan makes on `grid`, which it leaves as the pass
// does: merged cells and the tiles they absorbed out of the scan (their refills unknown).
int ScanMerges(ValueGrid& grid) {
  int gained = 0;
  const auto valueAt = [&grid](TileCell cell) { return grid[cell.x][cell.y]; };
  for (const TileCell cell : turn_board::kMergeScanOrder) {
    const auto absorbed = turn_board::MergingNeighbours(cell, valueAt, std::equal_to<int>());
    if (absorbed.empty()) continue;
    gained += grid[cell.x][cell.y] << absorbed.size();
    grid[cell.x][cell.y] = 0;
    for (const TileCell n : absorbed) grid[n.x][n.y] = 0;
  }
  return gained;
}

int TurnAndScan(ValueGrid grid, TileCell block, ValueGrid* after = nullptr) {
  turn_board::TurnBlock(grid, block.x, block.y);
  const int gained = ScanMerges(grid);
  if (after) *after = grid;
  return gained;
}

template <class Manager>
std::optional<Key> ChooseTurn(Manager& board, engine::Random& random) {
  if (!board.IsIdle()) return std::nullopt;
  ValueGrid values{};
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r) {
      if (!board.map[c][r]) return std::nullopt;  // a refill is on its way
      values[c][r] = board.AwaitsWinRefill(c, r) ? 0 : Manager::IntName(board.map[c][r]->Name());
    }
  double best = -1;
  std::optional<Key> choice;
  int ties = 0;
  for (const BlockArrow& first : kBlockArrows) {
    ValueGrid after{};
    double worth = TurnAndScan(values, first.block, &after);
    int next = 0;
    for (const BlockArrow& second : kBlockArrows) next = std::max(next, TurnAndScan(after, second.block));
    worth += kNextMergeWeight * next;
    if (worth > best) {
      best = worth;
      choice = first.arrow;
      ties = 1;
    } else if (worth == best && random.Int(0, ++ties) == 0) {
      choice = first.arrow;
    }
  }
  return choice;
}

// How many fruits of `value` a fruit landing on top of column c would merge with.
int MergesOnTop(const GoManager2x1& board, const std::vector<int>& heights, int c, int value) {
  const int r = heights[static_cast<std::size_t>(c)];
  const auto valueAt = [&](int cc, int rr) {
    if (cc < 0 || cc >= board.width || rr < 0 || rr >= board.height) return 0;
    const engine::SceneObject* fruit = board.map[static_cast<std::size_t>(cc)][static_cast<std::size_t>(rr)];
    return fruit ? FruitCtrl2x1::IntName(fruit->Name()) : 0;
  };
  return (valueAt(c, r - 1) == value) + (valueAt(c - 1, r) == value) + (valueAt(c + 1, r) == value);
}

std::optional<Key> ChooseColumn(engine::Scene& scene, engine::Random& random) {
  const auto* board = scene.FindBehaviour<GoManager2x1>();
  const auto falling = scene.FindBehaviours<FruitCtrl2x1>();
  if (!board || falling.size() != 1 || board->map.size() != static_cast<std::size_t>(board->width)) return std::nullopt;
  const engine::SceneObject& fruit = falling.front()->Owner();
  const int value = FruitCtrl2x1::IntName(fruit.Name());
  const int column = static_cast<int>(std::lround(fruit.WorldPosition().x));
  const int row = static_cast<int>(std::floor(fruit.WorldPosition().y));
  std::vector<int> heights;
  for (const auto& cells : board->map) {
    int h = 0;
    while (h < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(h)]) ++h;
    heights.push_back(h);
  }
  if (column < 0 || column >= board->width) return std::nullopt;
  // Columns the fruit can slide to at its height, nearest first on each side.
  double best = -1e9;
  int target = column;
  int ties = 0;
  for (const int step : {0, -1, 1}) {
    for (int c = column + step; c >= 0 && c < board->width; c += step) {
      if (heights[static_cast<std::size_t>(c)] > row) break;
      const double worth = 100.0 * MergesOnTop(*board, heights, c, value) - heights[static_cast<std::size_t>(c)] -
                           0.1 * std::abs(c - column);
      if (worth > best) {
        best = worth;
        target = c;
        ties = 1;
      } else if (worth == best && random.Int(0, ++ties) == 0) {
        target = c;
      }
      if (step == 0) break;
    }
  }
  if (target < column) return Key::Left;
  if (target > column) return Key::Right;
  return Key::Down;
}

}  // namespace

Bot::Bot(std::uint64_t seed, Play play) : play_(play), random_(seed) {}

std::optional<Key> Bot::ChooseRandom() {
  wait_ = random_.Int(10, 61);
  constexpr Key kArrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};
  return kArrows[random_.Int(0, 4)];
}

std::optional<Key> Bot::Choose(engine::Runtime& runtime) {
  engine::Scene& scene = *runtime.ActiveScene();
  if (auto* first = scene.FindBehaviour<GoManager6x1>()) return ChooseTurn(*first, random_);
  if (auto* second = scene.FindBehaviour<GoManager6x2>()) return ChooseTurn(*second, random_);
  return ChooseColumn(scene, random_);
}

void Bot::BeforeFrame(engine::Runtime& runtime) {
  gestures_.BeforeFrame(runtime);
  if (!runtime.ActiveScene() || !scenes::IsModeScene(runtime.ActiveSceneName()) || gestures_.Busy() || wait_-- > 0)
    return;
  const std::optional<Key> key = play_ == Play::RandomFingers ? ChooseRandom() : Choose(runtime);
  if (!key) return;
  if (play_ == Play::Best)
    wait_ = *key == Key::Left || *key == Key::Right ? kFramesAfterStep
            : *key == Key::Down                     ? kFramesBetweenDrops
                                                    : kFramesAfterMove;
  gestures_.Press(*key, runtime);
  gestures_.Release(*key, runtime);
}

}  // namespace orchard::app
