/*
 * Ranks the game in Settlement6x2::score against the stored best and switches the ribbon on or off
 * to match, so that record must be written before the panel switches on.
 */
#include "score/NewBestRibbon.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "score/BestRecord.h"
#include "score/Settlement6x2.h"
#include "score/SettlementCtrl6x2.h"

namespace orchard {

void NewBestRibbon::OnSwitchedOn() {
  engine::SceneObject* ribbon = Owner().Child("NewBest");
  if (!ribbon) return;
  const ScoreInfo& record = Settlement6x2::score;
  const engine::SettingsStore& store = GetRuntime().Settings();
  const bool first = !store.Has(SettlementCtrl6x2::BestScoreKey(record.sceneName));
  // A first result is ranked against 0 wins and 0 points, so a game with neither shows no ribbon.
  const BestRecord before = first ? BestRecord{} : BestRecord::In(store.Values(), record.sceneName);
  if (BestRecord{record.guaCount, record.score}.RanksAbove(before))
    ribbon->SwitchOn();
  else
    ribbon->SwitchOff();
}

}  // namespace orchard
