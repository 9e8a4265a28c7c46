#pragma once
// Keeps the journal of every game (app/Journal.h) for the game host: from the first
// frame of a mode scene until a frame ends in another scene. In the results scene, whose
// record was stored as it opened, the game is over. Left any other way (the home button,
// Escape), the game is unfinished: with kept games (app/KeptGames.h) it becomes its
// board's kept game, with the score it had reached, and a later load of that board
// continues it: the host plays it back (TakeContinued) and the keeper goes on writing it.
//
// Each game draws from the generator seeded with the seed its header names: the run's
// seed when the run starts in a mode scene, else a seed drawn from the generator just
// before the mode scene is built (a continued game's own, from its header).
//
// Lines are written in whole frames, at least every kFlushSeconds of game time and on
// Flush(); a frame's screen size and safe area are looked at before it runs. What a finished game's
// journal becomes depends on its sink: the resume journal is removed (an unfinished game's
// moves to the kept games first), a --record file stays.
//
// Per frame, in this order: BeforeFrame, the runtime's frame (whose frame observer
// calls FrameEnded), AfterFrame. The keeper is the runtime's pointer observer.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Journal.h"
#include "app/JournalStorage.h"
#include "app/KeptGames.h"
#include "engine/Runtime.h"

namespace orchard::app {

// A journal of an unfinished game from `storage`, or none. A journal of another version
// or one that does not parse is set aside, with one line on stderr that calls it `whose`.
std::optional<Journal> UnfinishedGame(JournalStorage& storage, const std::string& version,
                                      const std::string& whose = "the last game");
// Why `journal` cannot be resumed by `version`; "" when it can.
std::string WhyNotResumable(const Journal& journal, const std::string& version);

class JournalKeeper {
 public:
  static constexpr double kFlushSeconds = 3;

  struct Sink {
    JournalStorage* storage;
    bool keptWhenOver;
  };

  // `kept`, when not empty, holds the storage of each board's kept game.
  JournalKeeper(engine::Runtime& runtime, std::vector<Sink> sinks, std::string version, double fps,
                KeptGames::Storages kept = {});
  ~JournalKeeper();
  JournalKeeper(const JournalKeeper&) = delete;
  JournalKeeper& operator=(const JournalKeeper&) = delete;

  // The run has started its first scene, the generator just seeded with `seed`.
  void Started(std::uint64_t seed);
  // The run has played `journal` back to where it ended: keep on writing it.
  void Resumed(const Journal& journal);

  void BeforeFrame();
  void FrameEnded();
  void AfterFrame();
  // Writes what the finished frames gave; front ends call it when the game may be stopped.
  void Flush();

  bool Keeping() const { return startFrame_.has_value(); }

  // The kept game the frame's load continues, once its scene is built: for the host to play
  // back (which ends in Resumed). Taking it leaves none.
  std::optional<Journal> TakeContinued() { return std::exchange(continued_, std::nullopt); }
  const Journal* Continuing() const { return continued_ ? &*continued_ : nullptr; }
  // The boards' kept games and their scores, for the menu; a new game on `board` drops its one.
  std::map<std::string, std::int32_t> KeptScores() const;
  void DropKept(const std::string& board);
  // The seed of the board's kept game, none when it keeps none.
  std::optional<std::uint64_t> KeptSeed(const std::string& board) const;
  // The next game begun (not one continued) draws from `seed` rather than a seed drawn afresh.
  void SeedNextGame(std::uint64_t seed) { askedSeed_ = seed; }

 private:
  void Begin(std::uint64_t seed, const std::string& scene);
  void End();
  // Moves the unfinished game's journal, just flushed, to its board's kept game.
  bool KeepUnfinished(JournalStorage& journal);
  // The score of the active scene's keeper, 0 where there is none.
  std::int32_t ActiveScore() const;
  void Add(InputCommand command);
  void ForEachSink(const std::function<void(JournalStorage&)>& write);

  engine::Runtime& runtime_;
  std::vector<Sink> sinks_;
  std::string version_;
  double fps_;
  std::optional<long> startFrame_;  // the runtime frame that is the game's frame 0
  std::optional<std::uint64_t> nextGameSeed_;
  std::optional<std::uint64_t> askedSeed_;
  std::optional<KeptGames> kept_;
  std::optional<Journal> continued_;
  std::string scene_;             // the board of the game kept
  std::int32_t scoreAtLoad_ = 0;  // the game's score as its frame asked for another scene
  engine::Vector2 size_;
  engine::ScreenInsets safeArea_;
  float density_ = 0;
  std::vector<InputCommand> pending_;
  long flushedFrames_ = 0;
};

}  // namespace orchard::app
