/*
 * Looks up the panel's own rectangle; the growth in GrowingPanel does not depend on it.
 */
#include "score/GameOver6x2.h"

#include "engine/SceneObject.h"

namespace orchard {

void GameOver6x2::OnCreate() { rtf = Owner().Get<engine::RectTransform>(); }

}  // namespace orchard
