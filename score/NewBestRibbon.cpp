/*
 * Shows the ribbon when the game just played outranks the best found before it, and swaps the
 * best's caption for the previous-best label. Both choices are made afresh at each switch-on.
 */
#include "score/NewBestRibbon.h"

#include <utility>

#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "score/BestRecord.h"
#include "score/Settlement6x2.h"

namespace orchard {

void NewBestRibbon::OnSwitchedOn() {
  engine::SceneObject* ribbon = Owner().Child("NewBest");
  if (!ribbon) return;
  const ScoreInfo& record = Settlement6x2::score;
  const std::optional<BestRecord> before = BestBeforeThisGame(GetScene());
  // With no earlier best, the game is ranked against 0 wins and 0 points.
  const bool beaten = BestRecord{record.guaCount, record.score}.RanksAbove(before.value_or(BestRecord{}));
  if (beaten)
    ribbon->SwitchOn();
  else
    ribbon->SwitchOff();
  CaptionTheBeatenRecord(beaten && before);
}

// The caption stays for the record of the rules, only unseen.
void NewBestRibbon::CaptionTheBeatenRecord(bool beaten) {
  engine::SceneObject* caption = Owner().Child("BestCaption");
  engine::SceneObject* previous = Owner().Child("PreviousBest");
  auto* text = caption ? caption->Get<engine::Text>() : nullptr;
  if (!text || !previous) return;
  // Saved only once, or a second beaten record would store the hidden caption's 0 as its own
  // alpha.
  if (beaten && !captionAlpha_) captionAlpha_ = text->color.a;
  if (!beaten && captionAlpha_) text->color.a = *std::exchange(captionAlpha_, std::nullopt);
  if (beaten) text->color.a = 0;
  if (beaten)
    previous->SwitchOn();
  else
    previous->SwitchOff();
}

}  // namespace orchard
