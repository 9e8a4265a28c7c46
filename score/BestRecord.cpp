/*
 * Reads a scene's wins and score from settings values and merges stored records into those about
 * to be saved. A scene absent from either side competes as 0 wins and 0 points.
 */
#include "score/BestRecord.h"

#include "score/GameStatistics.h"
#include "score/SettlementCtrl6x2.h"

namespace orchard {

namespace {

std::int32_t ValueOf(const engine::SettingsValues& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? 0 : it->second;
}

}  // namespace

BestRecord BestRecord::In(const engine::SettingsValues& values, const std::string& sceneName) {
  return {ValueOf(values, SettlementCtrl6x2::BestWinsKey(sceneName)),
          ValueOf(values, SettlementCtrl6x2::BestScoreKey(sceneName))};
}

void KeepBetterRecords(const engine::SettingsValues& stored, engine::SettingsValues& merged) {
  const std::string suffix = SettlementCtrl6x2::BestScoreKey("");
  for (const auto& entry : stored) {
    const std::string& key = entry.first;
    if (GameStatistics::IsDailyKey(key)) {
      merged[key] = entry.second;  // a day's first result stays
      continue;
    }
    if (!key.ends_with(suffix)) continue;
    const std::string scene = key.substr(0, key.size() - suffix.size());
    const BestRecord theirs = BestRecord::In(stored, scene);
    // The pair is replaced whole or not at all, so wins and score stay from one record: a stored 1
    // win with 200 points replaces 0 wins with 900, while a tie changes nothing.
    if (!theirs.RanksAbove(BestRecord::In(merged, scene))) continue;
    merged[SettlementCtrl6x2::BestScoreKey(scene)] = theirs.score;
    merged[SettlementCtrl6x2::BestWinsKey(scene)] = theirs.wins;
  }
}

}  // namespace orchard
