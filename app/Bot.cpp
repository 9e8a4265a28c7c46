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
// How far the turn boards' player looks: continuations imagined for each of the four
// turns, the greedy turns each one makes after it, and what a stuck board costs in them.
constexpr int kRollouts = 32;
constexpr int kRolloutTurns = 4;
constexpr double kStuckCost = 5000;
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
// `merged` gets the value each merge made, in its cell.
int ScanMerges(ValueGrid& grid, ValueGrid* merged = nullptr) {
  int gained = 0;
  const auto valueAt = [&grid](TileCell cell) { return grid[cell.x][cell.y]; };
  for (const TileCell cell : turn_board::kMergeScanOrder) {
    const auto absorbed = turn_board::MergingNeighbours(cell, valueAt, std::equal_to<int>());
    if (absorbed.empty()) continue;
    const int value = grid[cell.x][cell.y] << absorbed.size();
    gained += value;
    if (merged) (*merged)[cell.x][cell.y] = value;
    grid[cell.x][cell.y] = 0;
    for (const TileCell n : absorbed) grid[n.x][n.y] = 0;
  }
  return gained;
}

int TurnAndScan(ValueGrid grid, TileCell block) {
  turn_board::TurnBlock(grid, block.x, block.y);
  return ScanMerges(grid);
}

// The bot's model of what the board does after a turn: the merge scan as the board makes
// it, the merged tiles placed (a win's taken away), the emptied cells refilled at random
// from the new-tile table with values unlike their neighbours, and the scan again
// until the board rests; the score it made.
template <class Rules>
int Settle(ValueGrid& grid, engine::Random& random) {
  int gained = 0;
  for (;;) {
    for (int c = 0; c < kBoardSize; ++c)
      for (int r = 0; r < kBoardSize; ++r)
        while (!grid[c][r]) {
          const int value = Rules::kNewTileValues[static_cast<std::size_t>(
              random.Int(0, static_cast<int>(Rules::kNewTileValues.size())))];
          bool unlike = true;
          for (const TileCell n : turn_board::NeighboursOf(c, r)) unlike = unlike && grid[n.x][n.y] != value;
          if (unlike) grid[c][r] = value;
        }
    ValueGrid merged{};
    const int pass = ScanMerges(grid, &merged);
    if (pass == 0) return gained;
    gained += pass;
    for (int c = 0; c < kBoardSize; ++c)
      for (int r = 0; r < kBoardSize; ++r)
        if (merged[c][r] && merged[c][r] < Rules::kWinValue) grid[c][r] = merged[c][r];
  }
}

bool Stuck(const ValueGrid& grid) {
  std::array<int, 9> values{};
  int n = 0;
  for (const auto& column : grid)
    for (const int v : column) values[static_cast<std::size_t>(n++)] = v;
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) == values.end();
}

// One imagined continuation after a turn: the board rests, then `depth` times the turn
// that merges the most and the board resting again; the score made, less the cost of a
// board that got stuck.
template <class Rules>
double Rollout(ValueGrid grid, int depth, engine::Random& random) {
  double score = 0;
  for (int step = 0;; ++step) {
    score += Settle<Rules>(grid, random);
    if (Stuck(grid)) return score - kStuckCost;
    if (step == depth) return score;
    int best = -1, ties = 0;
    TileCell chosen{};
    for (const BlockArrow& t : kBlockArrows) {
      const int gained = TurnAndScan(grid, t.block);
      if (gained > best) {
        best = gained;
        chosen = t.block;
        ties = 1;
      } else if (gained == best && random.Int(0, ++ties) == 0) {
        chosen = t.block;
      }
    }
    turn_board::TurnBlock(grid, chosen.x, chosen.y);
  }
}

template <class Rules>
std::optional<Key> ChooseTurn(TurnBoardManager<Rules>& board, engine::Random& random) {
  if (!board.IsIdle()) return std::nullopt;
  ValueGrid values{};
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r) {
      if (!board.map[c][r] || board.AwaitsWinRefill(c, r)) return std::nullopt;  // a refill is on its way
      values[c][r] = TurnBoardManager<Rules>::IntName(board.map[c][r]->Name());
    }
  double best = -1e18;
  std::optional<Key> choice;
  for (const BlockArrow& first : kBlockArrows) {
    ValueGrid turned = values;
    turn_board::TurnBlock(turned, first.block.x, first.block.y);
    double worth = 0;
    for (int i = 0; i < kRollouts; ++i) worth += Rollout<Rules>(turned, kRolloutTurns, random);
    if (worth > best) {
      best = worth;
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
  if (auto* first = scene.FindBehaviour<GoManager6x1>()) return ChooseTurn<FirstBoardRules>(*first, random_);
  if (auto* second = scene.FindBehaviour<GoManager6x2>()) return ChooseTurn<SecondBoardRules>(*second, random_);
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
