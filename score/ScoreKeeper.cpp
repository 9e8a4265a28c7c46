/*
 * Keeps a game's running score and win counts, updates the score label and creates a pop-up for
 * each score added. FindDisplay looks up the label, the home button and scoreSon, the object
 * pop-ups are created under; while scoreSon is null the score still counts but no pop-up is made.
 * Result packs the totals with the scene's name.
 */
#include "score/ScoreKeeper.h"

#include <limits>

#include "engine/Runtime.h"
#include "score/ScorePlus2x1.h"
#include "shell/Pool.h"
#include "shell/SceneNames.h"

namespace orchard {

namespace {
const std::string kScorePlusTemplate = "Effect/ScorePlus";  // a string once, not at every pop-up

// Summed in 64 bits and then clamped, so adding 10 to 2147483647 leaves it there instead of
// overflowing.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
}  // namespace

void ScoreKeeper::FindDisplay() {
  scoreSon = Owner().Child("Score");
  engine::SceneObject* label = scoreSon ? scoreSon->Child("Score") : nullptr;
  text = label ? label->Get<engine::Text>() : nullptr;
  engine::SceneObject* home = Owner().Child("Button");
  btggl = home ? home->Get<engine::Button>() : nullptr;
  if (btggl) btggl->onClick.Add<&ScoreKeeper::OnGGLClick>(this);
}

void ScoreKeeper::ScoreAdd(int scorePlus) {
  score = SaturatingAdd(score, scorePlus);
  if (text) text->text = std::to_string(score);
  CreateScorePlus(scorePlus);
}

void ScoreKeeper::CreateScorePlus(int scorePlus) {
  engine::SceneObject* popup = Create(kScorePlusTemplate, gosp);
  ScorePlus2x1* plus = popup ? popup->Get<ScorePlus2x1>() : nullptr;
  if (!plus) return;
  plus->ScoreAdd(scorePlus);
  // The first pop-up of a new frame drops the older texts; later ones in that frame append.
  if (popupFrame_ != GetScene().Frame()) {
    popupFrame_ = GetScene().Frame();
    popupTexts_.clear();
  }
  popupTexts_.push_back(plus->text ? plus->text->text : std::string());
}

engine::SceneObject* ScoreKeeper::Create(const std::string& skinName, std::vector<engine::SceneObject*>& cache) {
  if (!scoreSon) return nullptr;
  return CreatePooled(cache, skinName, *scoreSon);
}

void ScoreKeeper::Gua() { gua = SaturatingAdd(gua, 1); }

void ScoreKeeper::JinGua() { jinGua = SaturatingAdd(jinGua, 1); }

void ScoreKeeper::OnGGLClick() { GetRuntime().LoadScene(scenes::kMenu); }

const std::vector<std::string>& ScoreKeeper::PopupsThisFrame() const {
  static const std::vector<std::string> none;
  // The list is cleared only by a later pop-up, so the frame test hides old texts. The empty list
  // is static because a reference is returned.
  return popupFrame_ == GetScene().Frame() ? popupTexts_ : none;
}

ScoreInfo ScoreKeeper::Result() const { return {GetScene().Name(), score, gua, jinGua, highestFruit}; }

}  // namespace orchard
