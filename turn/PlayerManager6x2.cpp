/*
 * Fills the three pointers by searching the scene at creation; the search isn't repeated, so
 * behaviours added later aren't picked up here.
 */
#include "turn/PlayerManager6x2.h"

#include "controls/FloatingJoystick6x1.h"
#include "engine/Scene.h"
#include "score/Score6x2.h"
#include "shell/AudioManager.h"

namespace orchard {

void PlayerManager6x2::OnCreate() {
  engine::Scene& scene = GetScene();
  fj = scene.FindBehaviour<FloatingJoystick6x1>();
  score = scene.FindBehaviour<Score6x2>();
  am = scene.FindBehaviour<AudioManager>();
}

}  // namespace orchard
