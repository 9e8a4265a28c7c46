/*
 * Fills the results screen once, at start, from the game just played and the bests in memory, and
 * connects the home and play-again buttons. Both si and best are static, so they survive the scene
 * change that brings this screen up.
 */
#include "score/Settlement2x1.h"

#include "engine/Runtime.h"
#include "score/ResultsScreenParts.h"
#include "shell/SceneNames.h"

namespace orchard {

namespace {
engine::Text* LabelOn(engine::SceneObject* object) { return object ? object->Get<engine::Text>() : nullptr; }
}  // namespace

std::string Settlement2x1::NodeName(const std::string& sceneName) {
  if (sceneName == scenes::kDrop) return "2x1";
  if (sceneName == scenes::kDropLarge) return "3x1";
  if (sceneName == scenes::kNoBoard) return "4x1";
  return "";
}

void Settlement2x1::OnStart() {
  btggl = ButtonOnChild(Owner(), "Button");
  btzly = ButtonOnChild(Owner(), "Button1");
  if (btggl) btggl->onClick.Add<&Settlement2x1::ongglClick>(this);
  if (btzly) btzly->onClick.Add<&Settlement2x1::onzlyClick>(this);

  // A missing node leaves the pointers looked up through it null, and their labels are then
  // skipped.
  tfScoreP = ChildOf(Owner().Child("Score"), "Score");
  tfScore = ChildOf(tfScoreP, "Score");
  tfBest = ChildOf(tfScoreP, "Best");
  textScore = LabelOn(tfScore);
  textBest = LabelOn(tfBest);

  if (textScore) textScore->text = std::to_string(si.score);
  // Adds the game only if its scene has no entry yet, so a first game is shown as its own best.
  // The lookups below therefore find a record instead of creating an empty one.
  best.try_emplace(si.sceneName, si);
  if (textBest) textBest->text = std::to_string(best[si.sceneName].score);

  const std::string node = NodeName(si.sceneName);
  if (node.empty()) return;
  CheckStore(ChildOf(tfScore, node));
  CheckBest(ChildOf(tfBest, node));
  // Comes last because CheckBest reads the win count of the old best.
  if (si.score > best[si.sceneName].score) best[si.sceneName] = si;
}

void Settlement2x1::ongglClick() { GetRuntime().LoadScene(scenes::kMenu); }

void Settlement2x1::onzlyClick() { GetRuntime().LoadScene(si.sceneName.empty() ? scenes::kMenu : si.sceneName); }

void Settlement2x1::CheckStore(engine::SceneObject* tf) {
  // No wins switch on node "0", which gets no count; 2 wins switch on node "1" and set its label
  // to x2.
  tf1x0 = ChildOf(tf, si.guaCount <= 0 ? "0" : "1");
  if (!tf1x0) return;
  tf1x0->SwitchOn();
  if (si.guaCount > 0) SetLabel(tf1x0->Child("1"), WinCountText(si.guaCount));
}

void Settlement2x1::CheckBest(engine::SceneObject* tf) {
  engine::SceneObject* node = ChildOf(tf, "1");
  if (!node) return;
  node->SwitchOn();
  SetLabel(node->Child("1"), WinCountText(best[si.sceneName].guaCount));
}

}  // namespace orchard
