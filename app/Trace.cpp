#include "app/Trace.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

void WritePathInPieces(TraceWriter& w, const engine::SceneObject& o) {
  if (o.Parent()) {
    WritePathInPieces(w, *o.Parent());
    w.AppendString("/");
  }
  w.AppendString(o.Name());
}

// The path joined on the stack and written in one piece (a piece a name costs more than the
// names); a path too long for it is written in pieces.
void WritePath(TraceWriter& w, const engine::SceneObject& o) {
  char path[256];
  std::size_t start = sizeof path;
  for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
    const std::string_view name = at->Name();
    const std::size_t needs = name.size() + (at->Parent() ? 1 : 0);
    if (needs > start) return WritePathInPieces(w, o);
    start -= name.size();
    std::memcpy(path + start, name.data(), name.size());
    if (at->Parent()) path[--start] = '/';
  }
  w.AppendString({path + start, sizeof path - start});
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

// The fields' places sorted by key. The keys are fixed names that come in the same order frame after frame,
// so the last frame's order is kept and the keys sorted again only when they change.
const std::vector<std::size_t>& KeyOrder(const TraceFields& fields) {
  thread_local std::vector<std::string_view> keys;
  thread_local std::vector<std::size_t> order;
  const bool same = std::equal(keys.begin(), keys.end(), fields.begin(), fields.end(),
                               [](std::string_view key, const TraceField& field) {
                                 return key.data() == field.key.data() && key.size() == field.key.size();
                               });
  if (same) return order;
  keys.clear();
  order.clear();
  for (const TraceField& field : fields) {
    keys.push_back(field.key);
    order.push_back(order.size());
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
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
  const std::vector<std::size_t>& order = KeyOrder(fields);
  TraceWriter w(out);
  w.BeginObject();
  for (const std::size_t i : order) {
    w.Key(fields[i].key);
    fields[i].write(w);
  }
  w.EndObject();
}

nlohmann::json TraceFrame(engine::Runtime& runtime) {
  std::string line;
  WriteTraceFrame(runtime, line);
  return nlohmann::json::parse(line);
}

}  // namespace orchard::app
