#include "score/DailyShown.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "score/GameStatistics.h"
#include "score/Settlement6x2.h"

namespace orchard {

void DailyShown::OnCreate() {
  // The results screen has stored its game, and knows whether it was practice, by now.
  const Settlement6x2* results = GetScene().FindBehaviour<Settlement6x2>(engine::Inactive::Include);
  const std::string& played = results ? Settlement6x2::score.sceneName : GetScene().Name();
  auto* label = Owner().Get<engine::Text>();
  if (!GameStatistics::daily || GameStatistics::daily->sceneName != played || !label) {
    Owner().SwitchOff();
    return;
  }
  label->text = "Daily #" + std::to_string(GameStatistics::daily->number);
  if (results && results->practice) label->text += ", practice";
}

}  // namespace orchard
