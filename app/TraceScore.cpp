// Trace fields of the score keeper (every mode scene) and of the results scene.
#include "app/Trace.h"
#include "score/GameOver6x2.h"
#include "score/Score6x2.h"
#include "score/Settlement6x2.h"

namespace orchard::app {

void AddScoreFields(nlohmann::json& frame, engine::Scene& scene) {
  if (const Score6x2* keeper = scene.FindBehaviour<Score6x2>(engine::Inactive::Include)) {
    frame["score"] = keeper->score;
    frame["wins"] = keeper->gua;
    frame["winPanel"] = keeper->goWin && keeper->goWin->IsActive();
    frame["gameOverPanel"] = keeper->gameOver && keeper->gameOver->Owner().IsActive();
    frame["popups"] = keeper->PopupsThisFrame();
  }
  if (scene.FindBehaviour<Settlement6x2>(engine::Inactive::Include)) {
    const ScoreInfo& record = Settlement6x2::score;
    frame["record"] = {{"sceneName", record.sceneName}, {"score", record.score}, {"guaCount", record.guaCount}};
  }
}

}  // namespace orchard::app
