#pragma once
// A mode scene's best record as the settings store keeps it ("<scene>score" and
// "<scene>guaCount", see SettlementCtrl6x2), and the rules' ranking of records: more wins
// first, then the higher score.

#include <cstdint>
#include <string>

#include "engine/SettingsStore.h"

namespace orchard {

struct BestRecord {
  std::int32_t wins = 0;
  std::int32_t score = 0;

  // The record of a scene in a settings object; absent entries read as 0.
  static BestRecord In(const engine::SettingsValues& values, const std::string& sceneName);
  bool RanksAbove(const BestRecord& other) const {
    return wins != other.wins ? wins > other.wins : score > other.score;
  }
};

// The settings store's merge rule: when this run saves over what another run stored, each
// scene keeps whichever of the two records ranks higher. Every key ending in "score" is the
// score of a scene's record. A daily's result stored already stays (score/GameStatistics.h).
// Other keys are left to the store (the latest value wins).
void KeepBetterRecords(const engine::SettingsValues& stored, engine::SettingsValues& merged);

}  // namespace orchard
