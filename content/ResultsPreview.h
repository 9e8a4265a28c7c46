#pragma once
// The results panel's place is empty for the half second before the panel of the game just
// played shows (its timing is the results screen's): this shows that panel's picture and its
// board's title there from the scene's first frame, and goes once the panel itself shows.
// On a sibling of the panels, before them, with a label child "Title"; it copies the played
// panel's picture and title (Settlement6x2::score names the scene).

#include "engine/Behaviour.h"

namespace orchard::content {

class ResultsPreview : public engine::Behaviour {
 protected:
  void OnStart() override;
  void Tick(float) override;

 private:
  const engine::SceneObject* played_ = nullptr;
};

}  // namespace orchard::content
