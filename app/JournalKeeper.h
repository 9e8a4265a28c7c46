#pragma once
// Keeps the journal of every game (app/Journal.h) for the game host: from the first
// frame of a mode scene until the game is over, which is when a frame ends in another
// scene: the results scene, whose record was stored as it opened, or the menu, after
// the home button.
//
// Each game draws from the generator seeded with the seed its header names: the run's
// seed when the run starts in a mode scene, else a seed drawn from the generator just
// before the mode scene is built.
//
// Lines are written in whole frames, at least every kFlushSeconds of game time and on
// Flush(); a frame's screen size and safe area are looked at before it runs. What a finished game's
// journal becomes depends on its sink: the resume journal is removed, a --record file
// stays.
//
// Per frame, in this order: BeforeFrame, the runtime's frame (whose frame observer
// calls FrameEnded), AfterFrame. The keeper is the runtime's pointer observer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "app/JournalStorage.h"
#include "engine/Runtime.h"

namespace orchard::app {

// A journal of an unfinished game from `storage`, or none. A journal of another version
// or one that does not parse is set aside, with one line on stderr.
std::optional<Journal> UnfinishedGame(JournalStorage& storage, const std::string& version);
// Why `journal` cannot be resumed by `version`; "" when it can.
std::string WhyNotResumable(const Journal& journal, const std::string& version);

class JournalKeeper {
 public:
  static constexpr double kFlushSeconds = 3;

  struct Sink {
    JournalStorage* storage;
    bool keptWhenOver;
  };

  JournalKeeper(engine::Runtime& runtime, std::vector<Sink> sinks, std::string version, double fps);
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

 private:
  void Begin(std::uint64_t seed, const std::string& scene);
  void End();
  void Add(InputCommand command);
  void ForEachSink(const std::function<void(JournalStorage&)>& write);

  engine::Runtime& runtime_;
  std::vector<Sink> sinks_;
  std::string version_;
  double fps_;
  std::optional<long> startFrame_;  // the runtime frame that is the game's frame 0
  std::optional<std::uint64_t> nextGameSeed_;
  engine::Vector2 size_;
  engine::ScreenInsets safeArea_;
  float density_ = 0;
  std::vector<InputCommand> pending_;
  long flushedFrames_ = 0;
};

}  // namespace orchard::app
