/*
 * Looks up the scene's stick, score keeper and sound player once, inactive ones included, and
 * keeps the pointers for other classes to read.
 */
#include "drop/PlayerManager2x1.h"

#include "controls/FloatingJoystick1x1.h"
#include "engine/Scene.h"
#include "score/Score6x2.h"
#include "shell/AudioManager.h"

namespace orchard {

void PlayerManager2x1::OnCreate() {
  engine::Scene& scene = GetScene();
  fj = scene.FindBehaviour<FloatingJoystick1x1>(engine::Inactive::Include);
  score = scene.FindBehaviour<Score6x2>(engine::Inactive::Include);
  am = scene.FindBehaviour<AudioManager>(engine::Inactive::Include);
}

}  // namespace orchard
