/*
 * Builds what the mode scenes have in common around their boards: sound player, canvas, stick,
 * score display and end panels. The first-play hint is separate, since a board passes its own
 * picture and place.
 */
#include "content/ModeScene.h"

#include "content/Sounds.h"
#include "shell/AudioManager.h"
#include "shell/FirstPlayHint.h"

namespace orchard::content {

SceneObject& AddModeSceneFrame(engine::Scene& scene, StickKind stick) {
  AddSoundPlayer(scene);
  SceneObject& canvas = AddCanvas(scene);
  AddStick(canvas, stick);
  AddScoreDisplay(canvas);
  AddWinPanel(canvas);
  AddGameOverPanel(canvas);
  return canvas;
}

void AddFirstPlayHint(engine::Scene& scene, Vector3 centre, const std::string& picture, Vector2 size) {
  // Above the drop board's highest sorting order, the countdown's 30.
  constexpr int kOverTheFruits = 50;
  SceneObject& hint = scene.CreateObject("Hint");
  hint.transform.localPosition = centre;
  AddSprite(hint, picture, size, kOverTheFruits);
  hint.Add<FirstPlayHint>();
}

void AddSoundPlayer(engine::Scene& scene) {
  SceneObject& player = scene.CreateObject("Audio");
  player.Add<engine::SoundSource>();
  auto& audio = player.Add<AudioManager>();
  // AudioManager's clips go by position, so swapping these two swaps the sounds.
  audio.clips = {&MergeSound(), &GameOverSound()};
}

}  // namespace orchard::content
