#pragma once
// "New best!" on the results panel of a game that beat its board's best record: its
// object (the panel's child "NewBest") is shown when the panel switches on and the game
// just played ranks above the best stored before it (wins first, then score), or is the
// board's first result with anything scored; that best is the one the results screen
// found as it stored the game (Settlement6x2::bestBefore).
//
// The best the panel shows is then the record the game beat, unless there was none: its
// caption ("BestCaption") gives way to the decoration "PreviousBest", which says so.

#include <optional>

#include "engine/Behaviour.h"

namespace orchard {

class NewBestRibbon : public engine::Behaviour {
 protected:
  void OnSwitchedOn() override;

 private:
  void CaptionTheBeatenRecord(bool beaten);

  std::optional<float> captionAlpha_;  // the caption's own, while it is hidden
};

}  // namespace orchard
