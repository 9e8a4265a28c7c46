#pragma once
// The game-over panel's word on why the game ended, on the label of its own object, set each
// time the panel is switched on: a turn board has no move left; a drop board's well is full
// when a fruit landed on a full column, or its time is up when the danger countdown ran out.
// The label is a decoration: it reads the rules' state and writes nothing they read.

#include "engine/Behaviour.h"

namespace orchard::content {

class GameOverReason : public engine::Behaviour {
 public:
  static constexpr const char* kNoMoves = "No moves left";
  static constexpr const char* kWellFull = "The well is full";
  static constexpr const char* kTimeUp = "Time's up";

 protected:
  void OnSwitchedOn() override;
};

}  // namespace orchard::content
