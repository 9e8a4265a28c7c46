/*
 * Saves the authored scale before GrowingPanel's switch-on overwrites the object's scale with
 * scaleStart.
 */
#include "score/GameOver2x1.h"

#include "engine/SceneObject.h"

namespace orchard {

void GameOver2x1::OnCreate() { scaleStart = Owner().transform.localScale; }

}  // namespace orchard
