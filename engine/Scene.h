#pragma once
// A scene: the tree of scene objects that is loaded, run and discarded as one.
//
// Frame order (Runtime::RunFrame): 1 input, 2 start steps, 3 frame ticks in scene
// order, 4 due delayed named calls, 5 due timed routines, 6 a requested scene load.
// Scene order is depth first: an object, then its children in order; on each object
// its behaviours in the order they were added.
// Discarding a scene runs no steps: its objects, routines and pending calls just end.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/PhaseList.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {

class Runtime;
struct Template;

enum class Inactive { Exclude, Include };

class Scene {
 public:
  Scene(Runtime* runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Runtime& GetRuntime() const { return *runtime_; }
  bool HasRuntime() const { return runtime_ != nullptr; }

  // A new root object (active). While the scene is being built no steps run.
  SceneObject& CreateObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

  // Copies a template into the scene as a new root named "<template name>(Clone)";
  // the creation and switched-on steps of the copy's active behaviours run inside.
  SceneObject& Copy(const Template& tmpl);

  // The first behaviour of type T in scene order; Inactive::Include also searches
  // switched-off objects and disabled behaviours.
  template <class T>
  T* FindBehaviour(Inactive inactive = Inactive::Exclude) {
    for (const Typed& t : OfType<T>())
      if (inactive == Inactive::Include || Live(*t.behaviour)) return static_cast<T*>(t.asType);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindBehaviours(Inactive inactive = Inactive::Exclude) {
    std::vector<T*> found;
    ForEachBehaviour<T>([&found](T& t) { found.push_back(&t); }, inactive);
    return found;
  }
  // Calls `visit` with every behaviour of type T in scene order, as FindBehaviours lists them.
  template <class T, class Visit>
  void ForEachBehaviour(Visit visit, Inactive inactive = Inactive::Exclude) {
    for (const Typed& t : OfType<T>())
      if (inactive == Inactive::Include || Live(*t.behaviour)) visit(*static_cast<T*>(t.asType));
  }
  // Enabled on an active object: what the searches find without Inactive::Include.
  static bool Live(const Behaviour& b) { return b.Enabled() && b.Owner().IsActive(); }  // the flag first: no walk up
  // The first object in scene order for which `match` holds, or null.
  template <class Match>
  SceneObject* FindObject(Match match) const {
    for (const auto& root : roots_)
      if (SceneObject* found = FindIn(*root, match)) return found;
    return nullptr;
  }
  // The first active object with this tag, or null.
  SceneObject* FindTagged(std::string_view tag);
  // The active object whose path from a root ends with `pathSuffix` ("/"-separated names).
  SceneObject* FindByPathSuffix(std::string_view pathSuffix);

  // Every behaviour in scene order (cached; rebuilt after the tree changes).
  const std::vector<Behaviour*>& Order();
  // The behaviours that take pointer input, in scene order.
  const std::vector<Behaviour*>& PointerHandlers();
  // Changes whenever the tree does (an object or behaviour added, moved or renamed), and
  // differs between scenes: a cache of lookups keyed by it knows when to look again.
  std::uint64_t TreeVersion() const { return treeVersion_; }
  // Changes whenever an object is switched on or off or a behaviour enabled or disabled: with
  // the tree version, a list of what is live (Live) kept by it knows when to look again.
  std::uint64_t SwitchVersion() const { return switchVersion_; }

  // The frame phases, run by the runtime.
  void RunStarts();
  void RunTicks(float dt);
  void RunDelayedCalls();
  void RunRoutines();
  void BeginFrame(long frame, float dt);

  // Ends building and runs the creation and switched-on steps of the whole scene.
  void Awaken();

  RoutineScheduler& Routines() { return routines_; }
  double Time() const { return time_; }
  float FrameTime() const { return frameTime_; }
  long Frame() const { return frame_; }

  void ScheduleCall(Behaviour& target, std::string name, float delay);
  std::size_t PendingCallCount() const { return calls_.size(); }

 private:
  friend class SceneObject;
  friend class Behaviour;

  // A behaviour of some type, and the same behaviour as that type.
  struct Typed {
    Behaviour* behaviour;
    void* asType;
  };
  struct TypedList {
    std::uint64_t treeVersion = 0;
    std::vector<Typed> items;
    // By class of behaviour (SceneObject::ClassNumber): where in such a behaviour its T is,
    // kNotOfType when it is none, kNotCast before one was met; so a list is made again
    // without a cast per behaviour.
    std::vector<std::ptrdiff_t> places;
  };
  static constexpr std::ptrdiff_t kNotOfType = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t kNotCast = PTRDIFF_MAX;
  // Every behaviour of type T in scene order, found again only after the tree changed.
  template <class T>
  const std::vector<Typed>& OfType() {
    static const std::size_t slot = NewTypeSlot();  // the list's place in typed_, the same in every scene
    if (slot >= typed_.size()) typed_.resize(slot + 1);
    TypedList& list = typed_[slot];
    if (list.treeVersion != treeVersion_) {
      list.items.clear();
      for (Behaviour* b : Order())
        if (void* t = AsType<T>(list, *b)) list.items.push_back({b, t});
      list.treeVersion = treeVersion_;
    }
    return list.items;
  }
  static std::size_t NewTypeSlot();
  // `b` as a T, or null: cast once for each class of behaviour, then found where the cast found it.
  template <class T>
  static void* AsType(TypedList& list, Behaviour& b) {
    if (b.classNumber_ >= list.places.size()) list.places.resize(b.classNumber_ + 1, kNotCast);
    std::ptrdiff_t& place = list.places[b.classNumber_];
    char* at = reinterpret_cast<char*>(&b);
    if (place == kNotCast) {
      T* t = dynamic_cast<T*>(&b);
      place = t ? reinterpret_cast<char*>(t) - at : kNotOfType;
    }
    return place == kNotOfType ? nullptr : at + place;
  }

  template <class Match>
  static SceneObject* FindIn(SceneObject& o, Match& match) {
    if (match(o)) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      if (SceneObject* found = FindIn(*o.Child(i), match)) return found;
    return nullptr;
  }
  void WritePath(const SceneObject& o, std::string& out) const;

  // Brings every behaviour in the subtree in line with its object's state.
  void Reconcile(SceneObject& subtreeRoot);
  void Reconcile(Behaviour& b);
  void TreeChanged();
  // Keeps room in the phase lists for every behaviour, and to reconcile them all: one
  // switched on in a later frame (a pooled object taken again) then joins without allocating.
  void BehaviourAttached();
  // Keeps the phase lists in step with a behaviour whose started or switched-on state changed.
  void Relist(Behaviour& b, bool wasStarting, bool wasTicking);
  // Numbers every behaviour in scene order and lists each phase's members anew.
  void ListPhases();

  struct DelayedCall {
    Behaviour* target;
    std::string name;
    double due;
    long scheduledFrame;
  };

  Runtime* runtime_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Behaviour*> order_;
  std::vector<Behaviour*> pointerHandlers_;
  bool orderDirty_ = true;
  std::uint64_t treeVersion_;
  std::uint64_t switchVersion_ = 0;
  PhaseList starting_;  // switched on, not yet started
  PhaseList ticking_;   // switched on and started
  bool phasesDirty_ = true;
  std::size_t behaviours_ = 0;           // attached to its objects, which are never destroyed
  std::vector<Behaviour*> reconciling_;  // the subtrees being reconciled, innermost last
  std::vector<DelayedCall> dueCalls_;
  std::string pathBuffer_;
  std::vector<TypedList> typed_;  // by type, at the type's slot
  int building_ = 1;              // no steps run until Awaken
  RoutineScheduler routines_;
  std::vector<DelayedCall> calls_;
  double time_ = 0;
  float frameTime_ = 0;
  long frame_ = -1;
};

}  // namespace engine
