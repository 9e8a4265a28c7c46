#include "app/Trace.h"

#include "engine/Ui.h"
#include "shell/AudioManager.h"

namespace orchard::app {

namespace {

nlohmann::json SoundIndices(engine::Runtime& runtime, engine::Scene& scene) {
  nlohmann::json sounds = nlohmann::json::array();
  const auto* recorder = dynamic_cast<engine::RecordingSink*>(&runtime.Audio());
  const auto* player = scene.FindBehaviour<AudioManager>(engine::Inactive::Include);
  if (!recorder || !player) return sounds;
  for (const engine::SoundClip* clip : recorder->played)
    for (std::size_t i = 0; i < player->clips.size(); ++i)
      if (player->clips[i] == clip) {
        sounds.push_back(i);
        break;
      }
  return sounds;
}

nlohmann::json Texts(engine::Scene& scene) {
  nlohmann::json texts = nlohmann::json::array();
  for (engine::Text* label : scene.FindBehaviours<engine::Text>()) texts.push_back({label->Owner().Path(), label->text});
  return texts;
}

}  // namespace

nlohmann::json TraceFrame(engine::Runtime& runtime) {
  engine::Scene& scene = *runtime.ActiveScene();
  nlohmann::json frame = {
      {"frame", runtime.FrameCount() - 1},
      {"time", runtime.Time()},
      {"scene", scene.Name()},
      {"sounds", SoundIndices(runtime, scene)},
      {"loads", runtime.LastFrame().loads},
      {"texts", Texts(scene)},
  };
  AddScoreFields(frame, scene);
  AddTurnFields(frame, scene);
  AddDropFields(frame, scene);
  return frame;
}

}  // namespace orchard::app
