#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <functional>
#include <vector>

#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "shell/SceneNames.h"
#include "turn/FruitCtrlShadow6x1.h"
#include "turn/FruitCtrlShadow6x2.h"
#include "turn/GoManager6x1.h"
#include "turn/GoManager6x2.h"
#include "turn/TileShadowImpl.h"

namespace orchard::app {

namespace {

constexpr int kFramesAfterMove = 3;  // the swipe's release, then the board's busy counters rise
constexpr int kFramesAfterStep = 2;
// Letting a merged tile settle so that it merges with its equal neighbour: looked at again after this.
constexpr int kFramesWhileWaiting = 4;
// A turn asked for now takes hold a frame or two later: a merge due by then goes first,
// and the board drops the turn. Equal neighbours a turn has just brought together are
// seen so, before the merge scan that follows the turn.
constexpr int kFramesToPartAMerge = 4;
// How much of a merge result's oversize is left after a frame at 60 frames a second:
// its two shrink-ins run together.
constexpr float kShrinkPerFrame = (1 - tile_shadow::kMergeResultRate / 60) * (1 - tile_shadow::kMergeResultRate / 60);
// A fast drop asked for while the fruit still grows in is lost: asked again until it lands.
constexpr int kFramesBetweenDrops = 15;

using ValueGrid = TurnValues;

// The arrow that turns each block, in the manager's block order (c, r).
struct BlockArrow {
  TileCell block;
  Key arrow;
};
constexpr BlockArrow kBlockArrows[] = {
    {{0, 1}, Key::Up}, {{1, 0}, Key::Down}, {{0, 0}, Key::Left}, {{1, 1}, Key::Right}};

// How the turn boards' player weighs what it imagines, tuned on the bot's benchmark.
struct Weights {
  double moveCost = 30;     // each turn: the game's time is what the score is made in
  double waitCost = 15;     // letting a merged tile settle into its equal neighbour
  double lostCost = 10000;  // nine different values: the game is over
  // By how many tiles the board is from nine different values: 1, 2, 3.
  double tightCost[4] = {0, 3000, 300, 300};
  double pairWorth = 0.5;  // per value of a tile that has an equal one somewhere on the board
  double bagShare = 1;     // of the values' worth as a bag (BagWorth)
  // Of that worth where no merge was seen: the merges the bag counts on may lie out of reach.
  double unmergedBagShare = 0.9;
  double impatience = 80;         // per turn in a row without a merge, added to every merge
  int refillsWeighedExactly = 3;  // after a merge, every draw of up to this many refills
  int samples = 12;               // else a sample of their draws
  int depth = 5;                  // turns looked ahead
};

// The first board's weights; the second board, whose new tiles are smaller and whose
// win comes a step sooner, plays best with its own.
template <class Rules>
constexpr Weights kWeightsOf{};
template <>
constexpr Weights kWeightsOf<SecondBoardRules>{
    .lostCost = 5000, .tightCost = {0, 3000, 0, 0}, .pairWorth = 0, .bagShare = 1.3, .unmergedBagShare = 0.85};

// One pass of the merge scan on `grid`, as the board makes it: each merge's cells leave
// the scan (0 here) until the board places the merged tile and refills the others.
struct Merge {
  TileCell centre;
  int value = 0;
  turn_board::Neighbours absorbed;
};
struct ScanPass {
  int gained = 0;
  int count = 0;
  std::array<Merge, 4> merges{};  // each merge takes two cells or more of the nine
};

ScanPass Scan(ValueGrid& grid) {
  ScanPass pass;
  const auto valueAt = [&grid](TileCell cell) { return grid[cell.x][cell.y]; };
  for (const TileCell cell : turn_board::kMergeScanOrder) {
    const auto absorbed = turn_board::MergingNeighbours(cell, valueAt, std::equal_to<int>());
    if (absorbed.empty()) continue;
    Merge& merge = pass.merges[static_cast<std::size_t>(pass.count++)];
    merge = {cell, grid[cell.x][cell.y] << absorbed.size(), absorbed};
    pass.gained += merge.value;
    grid[cell.x][cell.y] = 0;
    for (const TileCell n : absorbed) grid[n.x][n.y] = 0;
  }
  return pass;
}

// A new tile's value as the board draws it: from the new-tile table, unlike every
// neighbour the cell has.
template <class Rules>
int DrawNewTile(const ValueGrid& grid, TileCell cell, engine::Random& random) {
  for (;;) {
    const int value =
        Rules::kNewTileValues[static_cast<std::size_t>(random.Int(0, static_cast<int>(Rules::kNewTileValues.size())))];
    bool unlike = true;
    for (const TileCell n : turn_board::NeighboursOf(cell.x, cell.y)) unlike = unlike && grid[n.x][n.y] != value;
    if (unlike) return value;
  }
}

// The cells a pass's merges leave to refill, in the order the board refills them.
struct Refills {
  std::array<TileCell, kBoardSize * kBoardSize> cells{};
  int count = 0;
};

// What the board holds once the pass's flights end, before its refills: the merged tiles
// in place; the cells of the absorbed ones refilled in the order they fly, then a
// winning cell (when its panel closes).
template <class Rules>
Refills PlaceMergedTiles(ValueGrid& grid, const ScanPass& pass) {
  Refills refills;
  for (int i = 0; i < pass.count; ++i) {
    const Merge& merge = pass.merges[static_cast<std::size_t>(i)];
    if (merge.value < Rules::kWinValue) grid[merge.centre.x][merge.centre.y] = merge.value;
    for (const TileCell n : merge.absorbed) refills.cells[static_cast<std::size_t>(refills.count++)] = n;
  }
  for (int i = 0; i < pass.count; ++i) {
    const TileCell c = pass.merges[static_cast<std::size_t>(i)].centre;
    if (!grid[c.x][c.y]) refills.cells[static_cast<std::size_t>(refills.count++)] = c;
  }
  return refills;
}

bool HasReadyMerge(const ValueGrid& grid) {
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      if ((c + 1 < kBoardSize && grid[c][r] == grid[c + 1][r]) || (r + 1 < kBoardSize && grid[c][r] == grid[c][r + 1]))
        return true;
  return false;
}

// How good a full board is to play on: far from nine different values (the game over),
// with values that have an equal somewhere (merges to come), and merges waiting to happen.

// The worth of a board's values as a bag, whatever their places: the score that merging
// two or three equal values makes over the next merges, with refills from the new-tile table,
// where nine different values end it. Worked out once per board by backward steps over
// every bag of nine ladder values; places and the refills' unlike-neighbours rule are the
// search's part.
template <class Rules>
class BagWorth {
 public:
  static const BagWorth& Get() {
    static const BagWorth worth;
    return worth;
  }

  double Of(const ValueGrid& grid) const {
    Counts counts{};
    for (const auto& column : grid)
      for (const int v : column) ++counts[Rung(v)];
    return worth_[Rank(counts, kTiles)];
  }

 private:
  // The values a tile can hold: 1 up to half the winning merge.
  static constexpr std::size_t kLadder = std::countr_zero(static_cast<unsigned>(Rules::kWinValue));
  static constexpr int kTiles = kBoardSize * kBoardSize;
  static constexpr int kMergesAhead = 150;
  static constexpr int kMostMerged = 3;  // a value with two equal neighbours; more is rare
  // A merge of n values refills n - 1 cells, a winning one n.
  static constexpr int kMostRefills = kMostMerged;
  using Counts = std::array<int, kLadder>;
  using BagCounts = std::array<std::array<std::uint32_t, kLadder + 1>, kTiles + 1>;

  static std::size_t Rung(int value) {
    return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(value)));
  }

  // kBagsOf[size][rungs]: how many bags of `size` values the last `rungs` rungs make.
  static constexpr BagCounts kBagsOf = [] {
    BagCounts bags{};
    for (int size = 0; size <= kTiles; ++size) {
      bags[static_cast<std::size_t>(size)][1] = 1;
      for (std::size_t rungs = 2; rungs <= kLadder; ++rungs)
        for (int first = 0; first <= size; ++first)
          bags[static_cast<std::size_t>(size)][rungs] += bags[static_cast<std::size_t>(size - first)][rungs - 1];
    }
    return bags;
  }();

  static constexpr std::uint32_t BagsOf(int size) { return kBagsOf[static_cast<std::size_t>(size)][kLadder]; }

  // kBagsBefore[k][size][n]: how many bags of `size` values over the rungs from k on come
  // before those with n values on rung k (with fewer there, so more on the rungs above).
  using BagsBefore = std::array<std::array<std::array<std::uint32_t, kTiles + 1>, kTiles + 1>, kLadder>;
  static constexpr BagsBefore kBagsBefore = [] {
    BagsBefore before{};
    for (std::size_t k = 0; k + 1 < kLadder; ++k)
      for (std::size_t size = 0; size <= kTiles; ++size)
        for (std::size_t n = 1; n <= size; ++n)
          before[k][size][n] = before[k][size][n - 1] + kBagsOf[size - (n - 1)][kLadder - k - 1];
    return before;
  }();

  // A bag's place among the bags of its size, ordered by the count of the lowest rung,
  // then of the next, and so on: no table from bag to place is needed.
  static std::uint32_t Rank(const Counts& counts, int size) {
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k + 1 < kLadder; ++k) {
      rank += kBagsBefore[k][static_cast<std::size_t>(size)][static_cast<std::size_t>(counts[k])];
      size -= counts[k];
    }
    return rank;
  }

  // Calls f(bag) for every bag of `size` values, in the order of Rank.
  template <class F>
  static void ForEachBag(int size, F&& f) {
    Counts counts{};
    EnumerateFrom(counts, 0, size, f);
  }
  template <class F>
  static void EnumerateFrom(Counts& counts, std::size_t k, int left, F& f) {
    for (int n = k + 1 == kLadder ? left : 0; n <= left; ++n) {
      counts[k] = n;
      if (k + 1 == kLadder)
        f(static_cast<const Counts&>(counts));
      else
        EnumerateFrom(counts, k + 1, left - n, f);
    }
    counts[k] = 0;
  }

  // What `refills` draws from the new-tile table add to a bag: each bag of values they
  // can make, with its chance, in the order of Rank. Added to any bag, they keep that
  // order, so one list serves every merge with as many refills.
  struct Draw {
    std::uint32_t added;  // the counts added, two bits a rung, the lowest rung highest
    float chance;
  };
  struct Draws {
    std::vector<Draw> draws;
    std::vector<std::uint32_t> next;  // [bag of kTiles - refills][draw]: the bag the draw makes of it
  };

  static std::uint32_t Digit(std::size_t k) { return 2 * static_cast<std::uint32_t>(kLadder - 1 - k); }

  static void AddDraws(std::uint32_t added, int left, float chance, const std::array<float, kLadder>& refill,
                       std::vector<Draw>& draws) {
    if (left == 0) {
      draws.push_back({added, chance});
      return;
    }
    for (std::size_t a = 0; a < kLadder; ++a) {
      if (refill[a] == 0) continue;
      AddDraws(added + (1u << Digit(a)), left - 1, chance * refill[a], refill, draws);
    }
  }

  // Draws that make the same bag, as one.
  static void JoinSameBags(std::vector<Draw>& draws) {
    std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.added < b.added; });
    auto kept = draws.begin();
    for (auto d = draws.begin() + 1; d < draws.end(); ++d) {
      if (d->added == kept->added)
        kept->chance += d->chance;
      else
        *++kept = *d;
    }
    draws.erase(kept + 1, draws.end());
  }

  static Draws DrawsOf(int refills, const std::array<float, kLadder>& refill) {
    Draws d;
    AddDraws(0, refills, 1, refill, d.draws);
    JoinSameBags(d.draws);
    std::vector<Counts> added(d.draws.size());
    for (std::size_t i = 0; i < added.size(); ++i)
      for (std::size_t k = 0; k < kLadder; ++k) added[i][k] = static_cast<int>((d.draws[i].added >> Digit(k)) & 3);
    d.next.reserve(BagsOf(kTiles - refills) * d.draws.size());
    ForEachBag(kTiles - refills, [&](const Counts& bag) {
      for (const Counts& more : added) {
        Counts made = bag;
        for (std::size_t k = 0; k < kLadder; ++k) made[k] += more[k];
        d.next.push_back(Rank(made, kTiles));
      }
    });
    return d;
  }

  // A merge of two or three equal values (v merged with one or two of them: 2v, 4v): the
  // rung it makes, whose value it scores, and the bag it leaves before its cells (a winning
  // merge's cell too) are refilled, as where that bag's row starts in its Draws' next.
  // In four bytes: a board's bags allow some 300,000 merges.
  struct BagMerge {
    std::uint32_t firstNext : 26;
    std::uint32_t refills : 2;
    std::uint32_t rung : 4;
  };
  // Calls f(rung, refills, merged bag) for each merge `bag` allows, in a fixed order.
  template <class F>
  static void ForEachMerge(const Counts& bag, F&& f) {
    for (std::size_t k = 0; k < kLadder; ++k)
      for (int n = 2; n <= std::min(bag[k], kMostMerged); ++n) {
        Counts merged = bag;
        merged[k] -= n;
        const std::size_t rung = k + static_cast<std::size_t>(n - 1);
        const bool wins = rung >= kLadder;
        if (!wins) ++merged[rung];
        f(rung, n - 1 + wins, static_cast<const Counts&>(merged));
      }
  }

  BagWorth() {
    static_assert(kLadder < 16 && kMostRefills < 4);
    static_assert([] {
      for (int refills = 1; refills <= kMostRefills; ++refills)
        if (BagsOf(kTiles - refills) * BagsOf(refills) >= 1u << 26) return false;  // at most that many draws
      return true;
    }());
    std::array<float, kLadder> refill{};
    for (const int v : Rules::kNewTileValues) refill[Rung(v)] += 1.0f / Rules::kNewTileValues.size();
    std::array<Draws, kMostRefills + 1> draws;
    for (int refills = 1; refills <= kMostRefills; ++refills)
      draws[static_cast<std::size_t>(refills)] = DrawsOf(refills, refill);
    std::size_t mergeCount = 0;
    ForEachBag(kTiles, [&mergeCount](const Counts& bag) { ForEachMerge(bag, [&](auto...) { ++mergeCount; }); });
    std::vector<std::uint32_t> firstMerge;  // each bag's merges: firstMerge[s] to firstMerge[s + 1]
    firstMerge.reserve(BagsOf(kTiles) + 1);
    std::vector<BagMerge> merges;
    merges.reserve(mergeCount);
    ForEachBag(kTiles, [&](const Counts& bag) {
      assert(Rank(bag, kTiles) == firstMerge.size());
      firstMerge.push_back(static_cast<std::uint32_t>(merges.size()));
      ForEachMerge(bag, [&](std::size_t rung, int refills, const Counts& merged) {
        const auto width = static_cast<std::uint32_t>(draws[static_cast<std::size_t>(refills)].draws.size());
        merges.push_back({Rank(merged, kTiles - refills) * width, static_cast<std::uint32_t>(refills),
                          static_cast<std::uint32_t>(rung)});
      });
    });
    firstMerge.push_back(static_cast<std::uint32_t>(merges.size()));
    // Backward steps: the best merge of each bag, one more merge ahead each time.
    worth_.assign(BagsOf(kTiles), 0);
    for (int step = 0; step < kMergesAhead; ++step)
      for (std::size_t s = 0; s < worth_.size(); ++s) {
        float best = 0;  // no merge at all: nothing more is scored
        for (std::uint32_t m = firstMerge[s]; m < firstMerge[s + 1]; ++m) {
          const Draws& d = draws[merges[m].refills];
          const std::uint32_t* next = d.next.data() + merges[m].firstNext;
          float after = static_cast<float>(1 << merges[m].rung);
          for (std::size_t o = 0; o < d.draws.size(); ++o) after += d.draws[o].chance * worth_[next[o]];
          best = std::max(best, after);
        }
        worth_[s] = best;
      }
  }

  std::vector<float> worth_;
};

template <class Rules>
double Worth(const ValueGrid& grid, const Weights& w, double bagShare = 1) {
  std::array<int, 32> count{};
  for (const auto& column : grid)
    for (const int v : column) ++count[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(v)))];
  int distinct = 0;
  double worth = 0;
  for (std::size_t k = 0; k < count.size(); ++k) {
    if (!count[k]) continue;
    ++distinct;
    worth += w.pairWorth * static_cast<double>(1u << k) * (count[k] - 1);
  }
  const int spare = kBoardSize * kBoardSize - distinct;
  if (spare == 0) return -w.lostCost;
  worth += bagShare * w.bagShare * BagWorth<Rules>::Get().Of(grid);
  if (spare < 4) worth -= w.tightCost[spare];
  return worth;
}

// The values of the new-tile table, each with its share of the draws.
template <class Rules>
struct NewTileShares {
  std::array<int, Rules::kNewTileValues.size()> values{};
  std::array<double, Rules::kNewTileValues.size()> shares{};
  std::size_t count = 0;
  NewTileShares() {
    for (const int v : Rules::kNewTileValues) {
      std::size_t i = 0;
      while (i < count && values[i] != v) ++i;
      if (i == count) values[count++] = v;
      shares[i] += 1.0 / Rules::kNewTileValues.size();
    }
  }
};

// The mean worth of the boards the refills from `next` on leave, every value each can
// draw (unlike its neighbours) weighed by its chance.
template <class Rules>
double MeanWorthOfRefills(ValueGrid& grid, const Refills& refills, int next, const Weights& w) {
  if (next == refills.count) return Worth<Rules>(grid, w);
  static const NewTileShares<Rules> table;
  const TileCell cell = refills.cells[static_cast<std::size_t>(next)];
  double total = 0, shares = 0;
  for (std::size_t i = 0; i < table.count; ++i) {
    const int value = table.values[i];
    bool unlike = true;
    for (const TileCell n : turn_board::NeighboursOf(cell.x, cell.y)) unlike = unlike && grid[n.x][n.y] != value;
    if (!unlike) continue;
    grid[cell.x][cell.y] = value;
    total += table.shares[i] * MeanWorthOfRefills<Rules>(grid, refills, next + 1, w);
    shares += table.shares[i];
  }
  grid[cell.x][cell.y] = 0;
  return total / shares;
}

// The same, from a sample of the refills' draws where there are too many to weigh each.
template <class Rules>
double MeanWorthAfterMerges(const ValueGrid& grid, const ScanPass& pass, engine::Random& random, const Weights& w) {
  ValueGrid placed = grid;
  const Refills refills = PlaceMergedTiles<Rules>(placed, pass);
  if (refills.count <= w.refillsWeighedExactly) return MeanWorthOfRefills<Rules>(placed, refills, 0, w);
  double total = 0;
  for (int i = 0; i < w.samples; ++i) {
    ValueGrid refilled = placed;
    for (int k = 0; k < refills.count; ++k) {
      const TileCell cell = refills.cells[static_cast<std::size_t>(k)];
      refilled[cell.x][cell.y] = DrawNewTile<Rules>(refilled, cell, random);
    }
    total += Worth<Rules>(refilled, w);
  }
  return total / w.samples;
}

struct Plan {
  double worth = -1e18;
  int action = -1;  // 0 to 3: kBlockArrows; 4: wait for the waiting merge
  bool merges = false;
};

constexpr int kWait = 4;

// The best of the turns (and of waiting, where a merge waits) `depth` turns deep: a turn
// that merges nothing is followed further; a merge is weighed by its score and by the
// boards its imagined refills leave.
template <class Rules>
Plan BestAction(const ValueGrid& grid, int depth, double mergeBonus, engine::Random& random, const Weights& w,
                bool onlyWait = false) {
  Plan best;
  int ties = 0;
  const bool ready = HasReadyMerge(grid);
  for (int action = onlyWait ? kWait : 0; action <= kWait; ++action) {
    ValueGrid next = grid;
    if (action == kWait) {
      if (!ready) continue;
    } else {
      turn_board::TurnBlock(next, kBlockArrows[action].block.x, kBlockArrows[action].block.y);
    }
    const ScanPass pass = Scan(next);
    double worth = action == kWait ? -w.waitCost : -w.moveCost;
    if (pass.count == 0) {
      worth += depth > 1 ? BestAction<Rules>(next, depth - 1, 0, random, w).worth
                         : Worth<Rules>(next, w, w.unmergedBagShare);
    } else {
      worth += pass.gained + mergeBonus + MeanWorthAfterMerges<Rules>(next, pass, random, w);
    }
    if (worth > best.worth) {
      best = {worth, action, pass.count > 0};
      ties = 1;
    } else if (worth == best.worth && random.Int(0, ++ties) == 0) {
      best = {worth, action, pass.count > 0};
    }
  }
  return best;
}

}  // namespace

template <class Rules>
std::optional<TileCell> PlanTurn(const TurnValues& values, int turnsWithoutMerge, engine::Random& random, bool* merges,
                                 bool mergeAboutToHappen) {
  const Weights& w = kWeightsOf<Rules>;
  // Never so impatient that a certain game over looks better than waiting for a safe merge.
  const double impatience = std::min(w.impatience * turnsWithoutMerge, w.lostCost / 2);
  const Plan plan =
      BestAction<Rules>(values, w.depth, impatience, random, w, mergeAboutToHappen && HasReadyMerge(values));
  if (merges) *merges = plan.merges;
  if (plan.action == kWait || plan.action < 0) return std::nullopt;
  return kBlockArrows[plan.action].block;
}

template std::optional<TileCell> PlanTurn<FirstBoardRules>(const TurnValues&, int, engine::Random&, bool*, bool);
template std::optional<TileCell> PlanTurn<SecondBoardRules>(const TurnValues&, int, engine::Random&, bool*, bool);

template <class Rules>
double BagWorthOf(const TurnValues& values) {
  return BagWorth<Rules>::Get().Of(values);
}

template double BagWorthOf<FirstBoardRules>(const TurnValues&);
template double BagWorthOf<SecondBoardRules>(const TurnValues&);

namespace {

// Frames until a tile takes part in merges: none once settled, else until its
// merge result's shrink-in ends (two runs together, at the fixed frame time).
template <class Rules>
int FramesToSettle(const TurnBoardManager<Rules>& board, int c, int r) {
  const engine::SceneObject* tile = board.map[c][r];
  if (board.mapCopy[c][r] == tile) return 0;
  const auto* shadow = ShadowOf<typename Rules::Shadow>(*tile);
  if (!shadow) return 0;
  float gap = shadow->Owner().transform.localScale.x - shadow->scaleStart.x;
  int frames = 0;
  for (; gap > tile_shadow::kShrinkInArrival && frames < 120; ++frames) gap *= kShrinkPerFrame;
  return frames;
}

// Whether two equal neighbours will merge before a turn asked for now could part them.
template <class Rules>
bool MergeAboutToHappen(const TurnBoardManager<Rules>& board, const ValueGrid& values) {
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      for (const TileCell n : turn_board::NeighboursOf(c, r))
        if (values[c][r] == values[n.x][n.y] &&
            std::max(FramesToSettle(board, c, r), FramesToSettle(board, n.x, n.y)) <= kFramesToPartAMerge)
          return true;
  return false;
}

template <class Rules>
std::optional<Key> ChooseTurn(TurnBoardManager<Rules>& board, int& turnsWithoutMerge, int& wait,
                              engine::Random& random) {
  if (!board.IsIdle()) return std::nullopt;
  ValueGrid values{};
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r) {
      if (!board.map[c][r] || board.AwaitsWinRefill(c, r)) return std::nullopt;  // a refill is on its way
      values[c][r] = TurnBoardManager<Rules>::IntName(board.map[c][r]->Name());
    }
  bool merges = false;
  const std::optional<TileCell> block =
      PlanTurn<Rules>(values, turnsWithoutMerge, random, &merges, MergeAboutToHappen(board, values));
  turnsWithoutMerge = merges ? 0 : turnsWithoutMerge + 1;
  if (!block) {
    wait = kFramesWhileWaiting;
    return std::nullopt;
  }
  for (const BlockArrow& t : kBlockArrows)
    if (t.block.x == block->x && t.block.y == block->y) return t.arrow;
  return std::nullopt;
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
  if (auto* first = scene.FindBehaviour<GoManager6x1>())
    return ChooseTurn<FirstBoardRules>(*first, turnsWithoutMerge_, wait_, random_);
  if (auto* second = scene.FindBehaviour<GoManager6x2>())
    return ChooseTurn<SecondBoardRules>(*second, turnsWithoutMerge_, wait_, random_);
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
