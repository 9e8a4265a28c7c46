#include "score/NewBestRibbon.h"

#include "engine/SceneObject.h"
#include "score/BestRecord.h"
#include "score/Settlement6x2.h"

namespace orchard {

void NewBestRibbon::OnSwitchedOn() {
  engine::SceneObject* ribbon = Owner().Child("NewBest");
  if (!ribbon) return;
  const ScoreInfo& record = Settlement6x2::score;
  if (BestRecord{record.guaCount, record.score}.RanksAbove(BestBeforeThisGame(GetScene()).value_or(BestRecord{})))
    ribbon->SwitchOn();
  else
    ribbon->SwitchOff();
}

}  // namespace orchard
