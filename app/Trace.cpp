#include "app/Trace.h"

#include <algorithm>

#include "engine/Ui.h"
#include "shell/AudioManager.h"

namespace orchard::app {

namespace {

void SoundIndices(TraceWriter& w, engine::Runtime& runtime, engine::Scene& scene) {
  w.BeginArray();
  const auto* recorder = dynamic_cast<engine::RecordingSink*>(&runtime.Audio());
  const auto* player = scene.FindBehaviour<AudioManager>(engine::Inactive::Include);
  if (recorder && player)
    for (const engine::SoundClip* clip : recorder->played)
      for (std::size_t i = 0; i < player->clips.size(); ++i)
        if (player->clips[i] == clip) {
          w.Int(static_cast<std::int64_t>(i));
          break;
        }
  w.EndArray();
}

void WritePath(TraceWriter& w, const engine::SceneObject& o) {
  if (o.Parent()) {
    WritePath(w, *o.Parent());
    w.AppendString("/");
  }
  w.AppendString(o.Name());
}

void Texts(TraceWriter& w, engine::Scene& scene) {
  w.BeginArray();
  scene.ForEachBehaviour<engine::Text>([&w](const engine::Text& label) {
    w.BeginArray();
    w.BeginString();
    WritePath(w, label.Owner());
    w.EndString();
    w.String(label.text);
    w.EndArray();
  });
  w.EndArray();
}

void Loads(TraceWriter& w, const std::vector<std::string>& loads) {
  w.BeginArray();
  for (const std::string& name : loads) w.String(name);
  w.EndArray();
}

}  // namespace

void WriteTraceFrame(engine::Runtime& runtime, std::string& out) {
  engine::Scene& scene = *runtime.ActiveScene();
  thread_local TraceFields fields;  // kept with its storage from frame to frame
  fields.clear();
  fields.push_back({"frame", [&](TraceWriter& w) { w.Int(runtime.FrameCount() - 1); }});
  fields.push_back({"time", [&](TraceWriter& w) { w.Number(runtime.Time()); }});
  fields.push_back({"scene", [&](TraceWriter& w) { w.String(scene.Name()); }});
  fields.push_back({"sounds", [&](TraceWriter& w) { SoundIndices(w, runtime, scene); }});
  fields.push_back({"loads", [&](TraceWriter& w) { Loads(w, runtime.LastFrame().loads); }});
  fields.push_back({"texts", [&](TraceWriter& w) { Texts(w, scene); }});
  AddScoreFields(fields, scene);
  AddTurnFields(fields, scene);
  AddDropFields(fields, scene);
  std::sort(fields.begin(), fields.end(), [](const TraceField& a, const TraceField& b) { return a.key < b.key; });
  TraceWriter w(out);
  w.BeginObject();
  for (const TraceField& field : fields) {
    w.Key(field.key);
    field.write(w);
  }
  w.EndObject();
}

nlohmann::json TraceFrame(engine::Runtime& runtime) {
  std::string line;
  WriteTraceFrame(runtime, line);
  return nlohmann::json::parse(line);
}

}  // namespace orchard::app
