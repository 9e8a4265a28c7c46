#include "score/SettlementCtrl6x2.h"

#include "engine/Runtime.h"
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
  Save();
}

void SettlementCtrl6x2::Read() {
  const engine::SettingsStore& store = GetRuntime().Settings();
  if (!store.Has(BestScoreKey(Record().sceneName))) SaveStore();
  SetLabel(tfbest, std::to_string(store.Read(BestScoreKey(Record().sceneName))));
  SetLabel(ChildOf(tfbest, "1"), WinCountText(store.Read(BestWinsKey(Record().sceneName))));
}

void SettlementCtrl6x2::Save() {
  const BestRecord best = BestRecord::In(GetRuntime().Settings().Values(), Record().sceneName);
  if (best.RanksAbove({Record().guaCount, Record().score})) return;  // a tie rewrites
  SaveStore();
}

void SettlementCtrl6x2::SaveStore() {
  engine::SettingsStore& store = GetRuntime().Settings();
  store.Write(BestScoreKey(Record().sceneName), Record().score);
  store.Write(BestWinsKey(Record().sceneName), Record().guaCount);
  // A store that cannot be written says so on stderr and keeps its file as it was; a rewrite
  // of the values already stored writes nothing.
  store.Flush();
}

}  // namespace orchard
