#include "content/ModeScene.h"

#include "content/Sounds.h"
#include "shell/AudioManager.h"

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

void AddSoundPlayer(engine::Scene& scene) {
  SceneObject& player = scene.CreateObject("Audio");
  player.Add<engine::SoundSource>();
  auto& audio = player.Add<AudioManager>();
  audio.clips = {&MergeSound(), &GameOverSound()};
}

}  // namespace orchard::content
