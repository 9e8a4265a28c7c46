#pragma once
// The built-in player of the mode scenes (--bot): a demo in the window, long test runs
// headless. It plays only through the stick, with the key gestures (app/KeyInput.h) on
// a pointer of its own, so the game it plays is a journal like anyone's and replays
// without it. Its own generator, seeded with --bot-seed, breaks its ties and never
// draws from the game's.
//
// - Turn boards: once the board is idle and full, a search five turns deep on a copy of
//   the board's values with the board's own turn and merge scan (turn/BoardRules.h).
//   A merge is weighed by its score and by the boards its refills leave, each value
//   they can draw from the new-tile table counted by its chance: far from nine different values (the game over), values
//   with an equal somewhere, and what the values as a bag could score over the next merges. Where a merged tile waits
//   beside an equal one, leaving the board alone lets them merge.
// - Drop boards: the column the falling fruit can reach where it merges the most,
//   else the lowest; steered there a column at a time, then dropped fast.
// - Random fingers, the yardstick of its benchmark: an arrow at random every 10 to 60 frames.
// Other scenes are left alone.

#include <array>
#include <cstdint>
#include <optional>

#include "app/KeyInput.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "spawn/TurnBoardCells.h"

namespace orchard::app {

// A turn board's values, [column][row].
using TurnValues = std::array<std::array<int, kBoardSize>, kBoardSize>;

// The turn boards' player's choice on a full, idle board of `Rules` (FirstBoardRules or
// SecondBoardRules): the block to turn, or none to let a merged tile settle into its
// equal neighbour. `turnsWithoutMerge` makes it readier to risk a merge; `merges` tells
// whether the choice merges at once.
template <class Rules>
std::optional<TileCell> PlanTurn(const TurnValues& values, int turnsWithoutMerge, engine::Random& random,
                                 bool* merges = nullptr, bool mergeAboutToHappen = false);

// What the values of a full board of `Rules` promise as a bag, whatever their places: the
// score their next merges make, refills drawn from the new-tile table (part of PlanTurn's
// weighing). Worked out for every bag at its first use.
template <class Rules>
double BagWorthOf(const TurnValues& values);

class Bot {
 public:
  enum class Play { Best, RandomFingers };
  static constexpr int kPointer = 3000;

  explicit Bot(std::uint64_t seed, Play play = Play::Best);

  // Called once before each frame, after the front end's own input.
  void BeforeFrame(engine::Runtime& runtime);
  // While a game is played back from its journal, which holds the bot's gestures, the bot
  // plays along quietly (app/KeyInput.h), so that it goes on in the state it would have had.
  void SetQuiet(bool quiet) { gestures_.SetQuiet(quiet); }

 private:
  std::optional<Key> Choose(engine::Runtime& runtime);
  std::optional<Key> ChooseRandom();

  Play play_;
  engine::Random random_;
  KeyGestures gestures_{kPointer};
  int wait_ = 0;  // frames before the next look at the board
  int turnsWithoutMerge_ = 0;
};

}  // namespace orchard::app
