#pragma once
// The built-in player of the mode scenes (--bot): a demo in the window, long test runs
// headless. It plays only through the stick, with the key gestures (app/KeyInput.h) on
// a pointer of its own, so the game it plays is a journal like anyone's and replays
// without it. Its own generator, seeded with --bot-seed, breaks its ties and never
// draws from the game's.
//
// - Turn boards: once the board is idle and full, the swipe whose imagined futures
//   score best: for each block turn, made on a copy of the board's values with the
//   board's own turn and merge scan (turn/BoardRules.h), a few dozen continuations of
//   refills drawn from the new-tile table and greedy turns, where a board of nine
//   different values (the game over) costs dearly.
// - Drop boards: the column the falling fruit can reach where it merges the most,
//   else the lowest; steered there a column at a time, then dropped fast.
// - Random fingers, the yardstick of its benchmark: an arrow at random every 10 to 60 frames.
// Other scenes are left alone.

#include <cstdint>
#include <optional>

#include "app/KeyInput.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace orchard::app {

class Bot {
 public:
  enum class Play { Best, RandomFingers };
  static constexpr int kPointer = 3000;

  explicit Bot(std::uint64_t seed, Play play = Play::Best);

  // Called once before each frame, after the front end's own input.
  void BeforeFrame(engine::Runtime& runtime);

 private:
  std::optional<Key> Choose(engine::Runtime& runtime);
  std::optional<Key> ChooseRandom();

  Play play_;
  engine::Random random_;
  KeyGestures gestures_{kPointer};
  int wait_ = 0;  // frames before the next look at the board
};

}  // namespace orchard::app
