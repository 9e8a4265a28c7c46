/*
 * Fills the panel whenever it is switched on, from the hand-off record and the earlier best the
 * results screen holds, so both must be set before then.
 */
#include "score/SettlementCtrl6x2.h"

#include "score/BestRecord.h"
#include "score/ResultsScreenParts.h"
#include "score/Settlement6x2.h"

namespace orchard {

const ScoreInfo& SettlementCtrl6x2::Record() { return Settlement6x2::score; }

void SettlementCtrl6x2::OnSwitchedOn() {
  tfscore = Owner().Child("Score");
  tfbest = Owner().Child("Best");
  tf0 = ChildOf(tfscore, "0");
  tf1 = ChildOf(tfscore, "1");
  Read();
  SetLabel(tfscore, std::to_string(Record().score));
  if (Record().guaCount <= 0) {
    if (tf0) tf0->SwitchOn();
  } else if (tf1) {
    SetLabel(tf1->Child("1"), WinCountText(Record().guaCount));
    tf1->SwitchOn();
  }
}

void SettlementCtrl6x2::Read() {
  // With no earlier best the game stands in for it: 1 win and 758 points then appear on both
  // sides.
  const BestRecord best = BestBeforeThisGame(GetScene()).value_or(BestRecord{Record().guaCount, Record().score});
  SetLabel(tfbest, std::to_string(best.score));
  SetLabel(ChildOf(tfbest, "1"), WinCountText(best.wins));
}

}  // namespace orchard
