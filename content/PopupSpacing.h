#pragma once
// Keeps score pop-ups that show at once from printing over each other ("+ 64" and "+ 8" read as
// "++68"): when its pop-up switches on, after the pop-up has taken the place the rules give it,
// its label child "ScorePlus" is drawn lower, by as little as clears the label boxes of every
// other pop-up showing beside it. Only the label moves: the pop-up's own place stays the
// rules'. Add it to the pop-up's root after its ScorePlus2x1.

#include "engine/Behaviour.h"

namespace orchard::content {

class PopupSpacing : public engine::Behaviour {
 protected:
  void OnSwitchedOn() override;
};

}  // namespace orchard::content
