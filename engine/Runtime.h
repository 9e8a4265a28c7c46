#pragma once
// The runtime: registered scenes, the active scene and the frame loop, the template
// store, the settings store, the audio sink, the screen and the pointer queue.
//
// Frame order of RunFrame(dt):
//   1. queued pointer events are delivered, in arrival order;
//   2. start steps; 3. frame ticks; 4. due delayed named calls; 5. due timed routines;
//   6. a scene load asked for during the frame, or between it and the frame before,
//      replaces the scene (the last request wins; a name the build does not contain
//      leaves the scene running, with one line on stderr).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Template.h"
#include "engine/Ui.h"

namespace engine {

class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  std::vector<std::string> SceneNames() const;

  // Replaces the scene at once; false for an unknown name. Only between frames: inside a
  // frame or a scene build it is a broken contract (asserted in debug builds) and becomes
  // the end-of-frame load, as LoadScene.
  bool Start(const std::string& name);
  // Asks for a load at the end of the current frame (or, between frames, of the next).
  void LoadScene(const std::string& name);
  // Forgets the loads asked for so far, for the frame observer: a frame played again
  // whose load is not to happen again. The frame's log keeps them.
  void CancelLoads() { pendingLoads_.clear(); }
  Scene* ActiveScene() const { return scene_.get(); }
  const std::string& ActiveSceneName() const;

  TemplateStore& Templates() { return templates_; }
  SettingsStore& Settings() { return *settings_; }
  void SetSettings(std::unique_ptr<SettingsStore> store) { settings_ = std::move(store); }
  AudioSink& Audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioSink> sink) { audio_ = std::move(sink); }
  // Sounds into a new recording sink of the runtime's own, handed back to read what was played.
  RecordingSink& RecordSounds();
  // Whether the front end keeps the sound silent: one state for every way of switching it
  // (an on-screen button, a key, a front end), kept in the settings store under
  // kMutedKey. The game plays its clips into the sink either way, so what a game played
  // is the same muted or not; a front end sounds them only while this is false.
  static constexpr const char* kMutedKey = "soundMuted";
  bool Muted() const { return settings_->Read(kMutedKey) != 0; }
  // Writes the state and flushes the store.
  void SetMuted(bool muted);

  Vector2 ScreenSize() const { return screen_; }
  // Fits the canvases and the started backgrounds that cover the screen (ScreenCover) at once.
  void SetScreenSize(Vector2 size);
  // The screen's safe area, as insets from its edges: canvases keep inside it.
  ScreenInsets SafeArea() const { return safe_; }
  void SetSafeArea(ScreenInsets insets);
  // Screen pixels per point (a CSS pixel in a browser), 0 where it is not known: on a
  // screen of known density buttons and texts keep to a size a finger and an eye can use.
  float PixelDensity() const { return density_; }
  void SetPixelDensity(float pixelsPerPoint);

  enum class PointerPhase { Down, Drag, Up };
  // Queues a pointer event for the next frame's delivery.
  void QueuePointer(PointerPhase phase, PointerEvent event);
  // Sees every pointer event as it is queued, whoever queues it: where a journal keeps the input.
  using PointerObserver = std::function<void(PointerPhase, const PointerEvent&)>;
  void SetPointerObserver(PointerObserver observer) { pointerObserver_ = std::move(observer); }

  void RunFrame(float dt);
  long FrameCount() const { return frames_; }          // frames run since the runtime began
  long PointerDowns() const { return pointerDowns_; }  // pointer-downs delivered since the runtime began
  double Time() const { return time_; }                // seconds run since the runtime began

  // What happened in the last frame that RunFrame ran.
  struct FrameLog {
    std::vector<std::string> loads;  // scene names asked for since the frame before, in order
  };
  const FrameLog& LastFrame() const { return log_; }

  // Called at the end of every frame, after its routines and before a requested load
  // replaces the scene: where traces and screenshots see the frame as it was played.
  void SetFrameObserver(std::function<void(Runtime&)> observer) { observer_ = std::move(observer); }

 private:
  void Replace(const std::string& name);
  void Deliver(PointerPhase phase, const PointerEvent& e);
  std::vector<std::pair<int, Behaviour*>>::iterator TargetOf(int pointer);
  PointerHandler* HandlerAt(Vector2 screen, Behaviour** owner);
  void FitCanvases();

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  TemplateStore templates_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<AudioSink> audio_;
  Vector2 screen_{1080, 1920};
  ScreenInsets safe_;
  float density_ = 0;
  struct QueuedPointer {
    PointerPhase phase;
    PointerEvent event;
  };
  std::vector<QueuedPointer> pointerQueue_;
  std::vector<QueuedPointer> delivering_;                   // kept between frames with its capacity
  std::vector<std::pair<int, Behaviour*>> pointerTargets_;  // pointer id -> handler that got its down
  std::vector<std::string> pendingLoads_;
  FrameLog log_;
  std::function<void(Runtime&)> observer_;
  PointerObserver pointerObserver_;
  long frames_ = 0;
  long pointerDowns_ = 0;
  double time_ = 0;
  int sceneBusy_ = 0;  // frames and scene builds running (they nest)
};

}  // namespace engine
