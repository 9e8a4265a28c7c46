#pragma once
// The results screen's score counted up: when its panel switches on, the DigitNumber on
// the child "CountUp" of the score label (the child "Score") counts from 0 to the label's
// number over `seconds`, easing out, and the label itself turns transparent: its text
// stays what the results screen wrote.

#include "engine/Ui.h"
#include "shell/DigitNumber.h"

namespace orchard {

class ScoreCountUp : public engine::Behaviour {
 public:
  float seconds = 1.2f;

  int Target() const { return target_; }

 protected:
  void OnSwitchedOn() override;
  void Tick(float dt) override;

 private:
  DigitNumber* number_ = nullptr;
  int target_ = 0;
  float elapsed_ = 0;
};

}  // namespace orchard
