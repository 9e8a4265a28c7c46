#include "app/Trace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Ui.h"
#include "shell/AudioManager.h"

namespace orchard::app {

namespace {

// The scene's texts, switched off or not, and each one's element of the record,
// ["path","text"], written again only when its text changed. A frame finds the texts on
// active objects by walking the objects that hold texts and those above them in scene order,
// passing over the whole of a switched-off one at once.
class Labels {
 public:
  void Gather(engine::Scene& scene) {
    labels_.clear();
    objects_.clear();
    order_.clear();
    std::unordered_map<const engine::SceneObject*, std::vector<std::size_t>> labelsOf;  // the objects walked
    scene.ForEachBehaviour<engine::Text>(
        [&](const engine::Text& text) {
          for (const engine::SceneObject* o = &text.Owner(); o && !labelsOf.count(o); o = o->Parent()) labelsOf[o];
          labelsOf[&text.Owner()].push_back(labels_.size());
          labels_.push_back({&text, text.Owner().Path(), {}, {}});
        },
        engine::Inactive::Include);
    for (const auto& root : scene.Roots()) List(*root, labelsOf);
  }

  void Write(TraceWriter& w) {
    w.BeginArray();
    for (std::size_t i = 0; i < objects_.size();) {
      const Walked& walked = objects_[i];
      if (!walked.object->IsOwnActive()) {
        i = walked.subtreeEnd;
        continue;
      }
      for (std::size_t k = walked.labelsBegin; k < walked.labelsEnd; ++k) WriteLabel(w, labels_[order_[k]]);
      ++i;
    }
    w.EndArray();
  }

 private:
  struct Label {
    const engine::Text* text;
    std::string path;
    std::string shown;  // the text as last written
    TraceWriter json;
  };
  struct Walked {
    const engine::SceneObject* object;
    std::size_t labelsBegin, labelsEnd;  // its texts, in order_
    std::size_t subtreeEnd;              // the place after its last descendant walked
  };

  void List(const engine::SceneObject& o,
            const std::unordered_map<const engine::SceneObject*, std::vector<std::size_t>>& labelsOf) {
    const auto found = labelsOf.find(&o);
    if (found == labelsOf.end()) return;
    const std::size_t at = objects_.size();
    objects_.push_back({&o, order_.size(), 0, 0});
    order_.insert(order_.end(), found->second.begin(), found->second.end());
    objects_[at].labelsEnd = order_.size();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) List(*o.Child(i), labelsOf);
    objects_[at].subtreeEnd = objects_.size();
  }

  static void WriteLabel(TraceWriter& w, Label& label) {
    if (!label.text->Enabled()) return;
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

  std::vector<Label> labels_;
  std::vector<Walked> objects_;     // in scene order
  std::vector<std::size_t> order_;  // the labels by object, in scene order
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
