/*
 * Connects the two buttons at scene start and, half a second later, uses the scene name in the
 * static record to pick which panel under "Score" to switch on. Switching the panel on is what
 * makes it fill in its own labels and save the result.
 */
#include "score/Settlement6x2.h"

#include "engine/Runtime.h"
#include "score/ResultsScreenParts.h"
#include "shell/SceneNames.h"

namespace orchard {

Settlement6x2::Settlement6x2() {
  // CallLater in OnStart refers to this operation by the same string, so the two must change
  // together.
  NameOperation("Settment", [this] { Settment(); });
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

}  // namespace orchard
