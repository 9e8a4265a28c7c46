/*
 * Draws the stored best once, at start, so a record stored later in the scene does not change the
 * digits.
 */
#include "score/BestScoreShown.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "score/SettlementCtrl6x2.h"
#include "shell/DigitNumber.h"

namespace orchard {

void BestScoreShown::OnStart() {
  auto* number = Owner().Get<DigitNumber>();
  if (!number) return;
  number->Show(GetRuntime().Settings().Read(SettlementCtrl6x2::BestScoreKey(GetScene().Name())));
}

}  // namespace orchard
