/*
 * Takes its target from the score label's text as the panel switches on, so the label must be
 * written by then; Tick then redraws the digits until they show the target.
 */
#include "score/ScoreCountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/SceneObject.h"
#include "score/ResultsScreenParts.h"

namespace orchard {

namespace {
int NumberIn(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text that starts with no number, a negative number or one too large for int counts as 0.
  return error == std::errc() && value > 0 ? value : 0;
}
}  // namespace

void ScoreCountUp::OnSwitchedOn() {
  engine::SceneObject* score = Owner().Child("Score");
  engine::SceneObject* countUp = ChildOf(score, "CountUp");
  auto* label = score ? score->Get<engine::Text>() : nullptr;
  number_ = countUp ? countUp->Get<DigitNumber>() : nullptr;
  if (!label || !number_) return;
  target_ = NumberIn(label->text);
  label->color.a = 0;
  elapsed_ = 0;
  number_->Show(0);
}

void ScoreCountUp::Tick(float dt) {
  // A target of 0 equals the 0 shown at switch-on, so nothing is counted.
  if (!number_ || number_->Shown() == target_) return;
  elapsed_ += dt;
  const float t = std::min(1.0f, elapsed_ / seconds);
  // Fast first, slow at the end: at half time eased is 1 - 0.125 = 0.875, so a target of 200 shows
  // 175.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  number_->Show(static_cast<int>(std::lround(static_cast<double>(target_) * eased)));
}

}  // namespace orchard
