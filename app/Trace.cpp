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

// The scene's texts but its decorations, switched off or not, and the record's array of those shown (on active
// objects, enabled), ["path","text"] each, written again only when one of them shows another
// text or another is shown; which are shown is looked at again only when something was
// switched on or off.
class Labels {
 public:
  void Gather(engine::Scene& scene) {
    scene_ = &scene;
    labels_.clear();
    scene.ForEachBehaviour<engine::Text>(
        [this](const engine::Text& text) {
          if (!text.decoration) labels_.push_back({&text, text.Owner().Path(), {}});
        },
        engine::Inactive::Include);
    listedAt_.reset();
  }

  void Write(TraceWriter& w) {
    bool changed = listedAt_ != scene_->SwitchVersion();
    if (changed) ListShown();
    for (const std::size_t i : shown_) {
      Label& label = labels_[i];
      if (label.text->text != label.shown) {
        label.shown = label.text->text;
        changed = true;
      }
    }
    if (changed) WriteShown();
    w.Json(json_.Written());
  }

 private:
  struct Label {
    const engine::Text* text;
    std::string path;
    std::string shown;  // the text as last written
  };

  void ListShown() {
    shown_.clear();
    for (std::size_t i = 0; i < labels_.size(); ++i)
      if (engine::Scene::Live(*labels_[i].text)) {
        shown_.push_back(i);
        labels_[i].shown = labels_[i].text->text;
      }
    listedAt_ = scene_->SwitchVersion();
  }

  void WriteShown() {
    json_.Clear();
    json_.BeginArray();
    for (const std::size_t i : shown_) {
      json_.BeginArray();
      json_.String(labels_[i].path);
      json_.String(labels_[i].shown);
      json_.EndArray();
    }
    json_.EndArray();
  }

  const engine::Scene* scene_ = nullptr;
  std::vector<Label> labels_;              // in scene order
  std::vector<std::size_t> shown_;         // of labels_, in scene order
  std::optional<std::uint64_t> listedAt_;  // the switch version shown_ was listed at
  TraceWriter json_;                       // the array of the texts shown
};

// What a frame's record is written from, gathered for one tree of one scene.
struct TracePlan {
  std::uint64_t treeVersion = 0;
  engine::Runtime* runtime = nullptr;
  TraceFields fields;                          // sorted by key
  std::vector<TraceWriter::PreparedKey> keys;  // of the fields, in their order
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
  plan.keys.clear();
  for (const TraceField& field : fields) plan.keys.emplace_back(field.key);
}

}  // namespace

void WriteTraceFrame(engine::Runtime& runtime, std::string& out) {
  engine::Scene& scene = *runtime.ActiveScene();
  thread_local TracePlan plan;
  if (scene.TreeVersion() != plan.treeVersion || &runtime != plan.runtime) Gather(plan, runtime, scene);
  TraceWriter& w = plan.writer;
  w.Clear();
  w.BeginObject();
  for (std::size_t i = 0; i < plan.fields.size(); ++i) {
    w.Key(plan.keys[i]);
    plan.fields[i].write(w);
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
