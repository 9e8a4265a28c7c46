/*
 * Ranks the handed-over game and stores it while the screen is being created, then wires the
 * buttons and, after a delay, switches on the played scene's panel. Save fills bestBefore from the
 * store before it writes, because the panel reads the old best later, through BestBeforeThisGame.
 */
#include "score/Settlement6x2.h"

#include "engine/Runtime.h"
#include "score/GameStatistics.h"
#include "score/ResultsScreenParts.h"
#include "score/SettlementCtrl6x2.h"
#include "shell/SceneNames.h"

namespace orchard {

Settlement6x2::Settlement6x2() {
  NameOperation("Settment", [this] { Settment(); });
}

void Settlement6x2::OnCreate() {
  if (!score.sceneName.empty()) Save();
}

void Settlement6x2::Save() {
  engine::SettingsStore& store = GetRuntime().Settings();
  if (store.Has(SettlementCtrl6x2::BestScoreKey(score.sceneName)))
    bestBefore = BestRecord::In(store.Values(), score.sceneName);
  practice = !GameStatistics::Count(store, score);
  // With a stored best of 2 wins and 500 points, 1 win and 900 points changes nothing, while 2
  // wins and 501 points replaces it.
  if (!practice && !(bestBefore && bestBefore->RanksAbove({score.guaCount, score.score}))) {  // a tie rewrites
    store.Write(SettlementCtrl6x2::BestScoreKey(score.sceneName), score.score);
    store.Write(SettlementCtrl6x2::BestWinsKey(score.sceneName), score.guaCount);
  }
  // A store that cannot be written says so on stderr and keeps its file as it was; a rewrite
  // of the values already stored writes nothing.
  store.Flush();
}

void Settlement6x2::OnStart() {
  bt = ButtonOnChild(Owner(), "Button");
  if (bt) bt->onClick.Add<&Settlement6x2::OngglClick>(this);
  bt1 = ButtonOnChild(Owner(), "Button1");
  if (bt1) bt1->onClick.Add<&Settlement6x2::OnzlyClick>(this);
  CallLater("Settment", 0.5f);
}

void Settlement6x2::OngglClick() { GetRuntime().LoadScene(scenes::kMenu); }

void Settlement6x2::OnzlyClick() { GetRuntime().LoadScene(score.sceneName.empty() ? scenes::kMenu : score.sceneName); }

void Settlement6x2::Settment() {
  engine::SceneObject* played = ChildOf(Owner().Child("Score"), score.sceneName);
  if (played) played->SwitchOn();
}

std::optional<BestRecord> BestBeforeThisGame(engine::Scene& scene) {
  // Inactive objects are searched too, so a switched-off screen still gives its best.
  const Settlement6x2* screen = scene.FindBehaviour<Settlement6x2>(engine::Inactive::Include);
  return screen ? screen->bestBefore : std::nullopt;
}

}  // namespace orchard
