#include "app/Trace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Ui.h"
#include "shell/AudioManager.h"

namespace orchard::app {

namespace {

// The scene's texts, switched off or not, and each one's element of the record,
// ["path","text"], written again only when its text changed. Which texts are shown (on
// active objects, enabled) is looked at again only when something was switched on or off.
class Labels {
 public:
  void Gather(engine::Scene& scene) {
    scene_ = &scene;
    labels_.clear();
    scene.ForEachBehaviour<engine::Text>(
        [this](const engine::Text& text) {
          labels_.push_back({&text, text.Owner().Path(), {}, {}});
        },
        engine::Inactive::Include);
    listedAt_.reset();
  }

  void Write(TraceWriter& w) {
    if (listedAt_ != scene_->SwitchVersion()) ListShown();
    w.BeginArray();
    for (const std::size_t i : shown_) WriteLabel(w, labels_[i]);
    w.EndArray();
  }

 private:
  struct Label {
    const engine::Text* text;
    std::string path;
    std::string shown;  // the text as last written
    TraceWriter json;
  };

  void ListShown() {
    shown_.clear();
    for (std::size_t i = 0; i < labels_.size(); ++i)
      if (engine::Scene::Live(*labels_[i].text)) shown_.push_back(i);
    listedAt_ = scene_->SwitchVersion();
  }

  static void WriteLabel(TraceWriter& w, Label& label) {
    if (label.json.Written().empty() || label.text->text != label.shown) {
      label.shown = label.text->text;
      label.json.Clear();
      label.json.BeginArray();
      label.json.String(label.path);
      label.json.String(label.shown);
      label.json.EndArray();
    }
    w.Json(label.json.Written());
  }

  const engine::Scene* scene_ = nullptr;
  std::vector<Label> labels_;              // in scene order
  std::vector<std::size_t> shown_;         // of labels_, in scene order
  std::optional<std::uint64_t> listedAt_;  // the switch version shown_ was listed at
};

// What a frame's record is written from, gathered for one tree of one scene.
struct TracePlan {
  std::uint64_t treeVersion = 0;
  engine::Runtime* runtime = nullptr;
  TraceFields fields;  // sorted by key
  TraceWriter sceneName;
  Labels labels;
  const AudioManager* player = nullptr;
  // The runtime's sound sink as a recorder, looked at again only when the sink is another.
  const engine::AudioSink* sink = nullptr;
  const std::type_info* sinkType = nullptr;
  const engine::RecordingSink* recorder = nullptr;
  TraceWriter writer;  // its room kept from frame to frame
};

const engine::RecordingSink* Recorder(TracePlan& plan) {
  const engine::AudioSink& sink = plan.runtime->Audio();
  if (&sink != plan.sink || &typeid(sink) != plan.sinkType) {
    plan.sink = &sink;
    plan.sinkType = &typeid(sink);
    plan.recorder = dynamic_cast<const engine::RecordingSink*>(&sink);
  }
  return plan.recorder;
}

void SoundIndices(TraceWriter& w, TracePlan& plan) {
  w.BeginArray();
  const engine::RecordingSink* recorder = Recorder(plan);
  if (recorder && plan.player)
    for (const engine::SoundClip* clip : recorder->played)
      for (std::size_t i = 0; i < plan.player->clips.size(); ++i)
        if (plan.player->clips[i] == clip) {
          w.Int(static_cast<std::int64_t>(i));
          break;
        }
  w.EndArray();
}

void Loads(TraceWriter& w, const std::vector<std::string>& loads) {
  w.BeginArray();
  for (const std::string& name : loads) w.String(name);
  w.EndArray();
}

void Gather(TracePlan& plan, engine::Runtime& runtime, engine::Scene& scene) {
  plan.treeVersion = scene.TreeVersion();
  plan.runtime = &runtime;
  plan.sceneName.Clear();
  plan.sceneName.String(scene.Name());
  plan.player = scene.FindBehaviour<AudioManager>(engine::Inactive::Include);
  plan.labels.Gather(scene);
  TraceFields& fields = plan.fields;
  fields.clear();
  fields.push_back({"frame", [&plan](TraceWriter& w) { w.Int(plan.runtime->FrameCount() - 1); }});
  fields.push_back({"time", [&plan](TraceWriter& w) { w.Number(plan.runtime->Time()); }});
  fields.push_back({"scene", [&plan](TraceWriter& w) { w.Json(plan.sceneName.Written()); }});
  fields.push_back({"sounds", [&plan](TraceWriter& w) { SoundIndices(w, plan); }});
  fields.push_back({"loads", [&plan](TraceWriter& w) { Loads(w, plan.runtime->LastFrame().loads); }});
  fields.push_back({"texts", [&plan](TraceWriter& w) { plan.labels.Write(w); }});
  AddScoreFields(fields, scene);
  AddTurnFields(fields, scene);
  AddDropFields(fields, scene);
  std::sort(fields.begin(), fields.end(), [](const TraceField& a, const TraceField& b) { return a.key < b.key; });
}

}  // namespace

void WriteTraceFrame(engine::Runtime& runtime, std::string& out) {
  engine::Scene& scene = *runtime.ActiveScene();
  thread_local TracePlan plan;
  if (scene.TreeVersion() != plan.treeVersion || &runtime != plan.runtime) Gather(plan, runtime, scene);
  TraceWriter& w = plan.writer;
  w.Clear();
  w.BeginObject();
  for (const TraceField& field : plan.fields) {
    w.Key(field.key);
    field.write(w);
  }
  w.EndObject();
  out += w.Written();
}

nlohmann::json TraceFrame(engine::Runtime& runtime) {
  std::string line;
  WriteTraceFrame(runtime, line);
  return nlohmann::json::parse(line);
}

}  // namespace orchard::app
