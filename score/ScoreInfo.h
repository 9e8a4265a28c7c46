#pragma once
// The result of one finished game, handed from a mode scene's score keeper to the results
// scene. A plain value: every assignment copies it whole.

#include <cstdint>
#include <string>

namespace orchard {

struct ScoreInfo {
  std::string sceneName;  // the mode scene played, which play-again reloads
  std::int32_t score = 0;
  std::int32_t guaCount = 0;     // wins: win panels opened in the game
  std::int32_t jinguaCount = 0;  // carried along, never shown or stored
  // The largest fruit the game reached: the largest that landed in the well or that a
  // merge made (the win's fruit, once a round was won); 0 before any. Shared, never stored.
  std::int32_t highestFruit = 0;

  friend bool operator==(const ScoreInfo&, const ScoreInfo&) = default;
};

}  // namespace orchard
