/*
 * Pins down the order in which a scene runs its behaviours' steps, and how switching, copying,
 * searching and reparenting objects act on it. Most tests build a small scene inside the fixture's
 * load, let Recorder behaviours write their steps into one shared log, then compare that log with
 * the exact expected sequence. Creation and switched-on steps run during the load or the copy
 * itself, while start steps, ticks, delayed calls and routines need a frame, so a test clears the
 * log before the frame it wants to measure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Ui.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using testing_support::TestRuntime;

// Writes every step it sees into a shared log, as "name:step"; on a rectangle it takes pointer-downs.
class Recorder : public engine::Behaviour, public engine::PointerHandler {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {
    // Gives the name "Later" a function to run; CallLater finds its target by this name, and a
    // name without one is reported when the call falls due.
    NameOperation("Later", [this] { Note("call"); });
  }
  void Note(const std::string& what) { log_.push_back(name_ + ":" + what); }
  void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
  // Never finishes by itself: it writes one entry, then suspends until the next frame, so the log
  // gains one "routine" entry for each frame it is resumed in.
  engine::Routine EveryFrame() {
    for (;;) {
      Note("routine");
      co_await engine::NextFrame{};
    }
  }

 protected:
  void OnCreate() override { Note("create"); }
  void OnStart() override { Note("start"); }
  void OnSwitchedOn() override { Note("on"); }
  void OnSwitchedOff() override { Note("off"); }
  void Tick(float) override { Note("tick"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(Scene, LoadRunsCreationStepsBeforeSwitchedOnStepsAndStartsOnTheFirstFrame) {
  std::vector<std::string> log;
  TestRuntime t;
  t.Load([&](engine::Scene& s) {
    s.CreateObject("A").Add<Recorder>(log, "a");
    s.CreateObject("B").Add<Recorder>(log, "b");
  });
  // Two objects are needed to show that creation is a pass over the whole scene. If each object
  // were finished in turn, "a:on" would come before "b:create".
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create", "a:on", "b:on"}));
  log.clear();
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:tick", "b:tick"}));
}

TEST(Scene, FrameOrderIsInputStartTickCallsRoutines) {
  std::vector<std::string> log;
  TestRuntime t;
  Recorder* r = nullptr;
  t.Load([&](engine::Scene& s) {
    SceneObject& pad = s.CreateObject("A");
    pad.transform.localPosition = {50, 50, 0};
    pad.Add<engine::RectTransform>().sizeDelta = {100, 100};
    r = &pad.Add<Recorder>(log, "a");
  });
  t.Step();
  t.Scene().CreateObject("B").Add<Recorder>(log, "b");  // starts in the next frame
  r->StartRoutine(r->EveryFrame());                     // first step at once
  // A delay of zero does not run the operation here. It waits for the calls phase of the next
  // frame, which comes after the ticks.
  r->CallLater("Later", 0);
  t.Down(50, 50);
  // Drops b's creation steps and the entry the routine wrote when it was started. The press is
  // still queued, so "a:down" is written by the step below.
  log.clear();
  t.Step();
  // "a" started in the earlier frame, so the only start here is b's, and b then ticks in the same
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:start", "a:tick", "b:tick", "a:call", "a:routine"}));
}

TEST(Scene, ObjectsCopiedDuringAFrameStartOnTheNextFrame) {
  std::vector<std::string> log;
  TestRuntime t;
  t.runtime.Templates().Register("Fx/Spark", [&](SceneObject& root) { root.Add<Recorder>(log, "spark"); });
  t.Load([](engine::Scene&) {});
  // Copying outside a frame runs creation and switched-on steps before it returns. The single
  // "spark:create" in the log also shows that the template itself ran none.
  SceneObject& copy = t.Scene().Copy(*t.runtime.Templates().Find("Fx/Spark"));
  // The copy is named after the last part of the template's path, with "(Clone)" added.
  EXPECT_EQ(copy.Name(), "Spark(Clone)");
  EXPECT_EQ(log, (std::vector<std::string>{"spark:create", "spark:on"}));
  log.clear();
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"spark:start", "spark:tick"}));
}

TEST(Scene, ACopiedTemplateRunsEveryCreationStepBeforeAnySwitchedOnStep) {
  std::vector<std::string> log;
  TestRuntime t;
  t.runtime.Templates().Register("Fx/Pair", [&](SceneObject& root) {
    root.Add<Recorder>(log, "root");
    root.AddChild("Child").Add<Recorder>(log, "child");
    // Added after the child on purpose: the expected order still has "second" before "child", so
    // an object's own behaviours come before those of its children, whatever the order of adding.
    root.Add<Recorder>(log, "second");
  });
  t.Load([](engine::Scene&) {});
  t.Scene().Copy(*t.runtime.Templates().Find("Fx/Pair"));
  EXPECT_EQ(log, (std::vector<std::string>{"root:create", "second:create", "child:create", "root:on", "second:on",
                                           "child:on"}));
}

// What is live changes only with the switch version (or the tree): a parent switched off, a
// behaviour disabled; setting a state it already has changes nothing.
TEST(Scene, SwitchVersionChangesWithEveryChangeOfWhatIsLive) {
  std::vector<std::string> log;
  TestRuntime t;
  SceneObject* parent = nullptr;
  Recorder* child = nullptr;
  t.Load([&](engine::Scene& s) {
    parent = &s.CreateObject("Parent");
    child = &parent->AddChild("Child").Add<Recorder>(log, "c");
  });
  // The rows build on each other, each starting from the state the one before it left, so their
  // order matters. A row is live when the parent is on and the child is enabled.
  const struct {
    const char* what;
    std::function<void()> act;
    bool live, changes;
  } steps[] = {
      {"parent off", [&] { parent->SwitchOff(); }, false, true},
      {"parent off again", [&] { parent->SwitchOff(); }, false, false},
      {"disabled while the parent is off", [&] { child->SetEnabled(false); }, false, true},
      {"parent on", [&] { parent->SwitchOn(); }, false, true},
      {"enabled", [&] { child->SetEnabled(true); }, true, true},
      {"enabled again", [&] { child->SetEnabled(true); }, true, false},
  };
  for (const auto& step : steps) {
    // The version is compared for being different, not for a certain step. It may change while the
    // child stays not live, as when it is disabled under a parent that is off, but a change of
    // liveness must always show in it.
    const std::uint64_t before = t.Scene().SwitchVersion();
    step.act();
    EXPECT_EQ(engine::Scene::Live(*child), step.live) << step.what;
    EXPECT_EQ(t.Scene().SwitchVersion() != before, step.changes) << step.what;
  }
}

TEST(Scene, CreationOfAnInactiveObjectWaitsForItsFirstSwitchOn) {
  std::vector<std::string> log;
  TestRuntime t;
  SceneObject* panel = nullptr;
  t.Load([&](engine::Scene& s) {
    panel = &s.CreateObject("Panel");
    panel->Add<Recorder>(log, "p");
    // Switched off while the scene is still being built, before the load gets to the creation
    // steps, so the load skips this object.
    panel->SwitchOff();
  });
  EXPECT_TRUE(log.empty());
  panel->SwitchOn();
  EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:on"}));
  // The second round shows that creation happens once, while the on and off steps repeat.
  panel->SwitchOff();
  panel->SwitchOn();
  EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:on", "p:off", "p:on"}));
}

TEST(Scene, SwitchingAParentOffReachesActiveDescendantsOnly) {
  std::vector<std::string> log;
  TestRuntime t;
  SceneObject* root = nullptr;
  t.Load([&](engine::Scene& s) {
    root = &s.CreateObject("Root");
    root->AddChild("On").Add<Recorder>(log, "on");
    SceneObject& off = root->AddChild("Off");
    off.Add<Recorder>(log, "off");
    // This child is off by its own flag before the root is switched off, so nothing changes for it
    // and it gets no off step.
    off.SwitchOff();
  });
  log.clear();
  root->SwitchOff();
  EXPECT_EQ(log, (std::vector<std::string>{"on:off"}));
  // IsActive takes the ancestors into account, IsOwnActive reads the object's own flag. The child
  // keeps that flag, so it can come back when the root is switched on.
  EXPECT_FALSE(root->Child("On")->IsActive());
  EXPECT_TRUE(root->Child("On")->IsOwnActive());
}

TEST(Scene, DisablingABehaviourStopsTicksButNotRoutines) {
  std::vector<std::string> log;
  TestRuntime t;
  Recorder* r = nullptr;
  t.Load([&](engine::Scene& s) { r = &s.CreateObject("A").Add<Recorder>(log, "a"); });
  t.Step();
  r->StartRoutine(r->EveryFrame());
  r->SetEnabled(false);
  // Starting the routine already wrote one entry, so the log is cleared to leave what the next
  // frame alone does.
  log.clear();
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:routine"}));
}

TEST(Scene, FindsBehavioursObjectsAndChildren) {
  std::vector<std::string> log;
  TestRuntime t;
  t.Load([&](engine::Scene& s) {
    // Stands first in scene order, so the plain search has to pass over it to return "Shown",
    // while the search that includes inactive objects stops at it.
    SceneObject& hidden = s.CreateObject("Hidden");
    hidden.Add<Recorder>(log, "hidden");
    hidden.SwitchOff();
    SceneObject& shown = s.CreateObject("Shown");
    shown.tag = "Player";
    shown.AddChild("Board").AddChild("Cell");
    shown.Add<Recorder>(log, "shown");
  });
  engine::Scene& s = t.Scene();
  EXPECT_EQ(&s.FindBehaviour<Recorder>()->Owner(), s.Roots()[1].get());
  EXPECT_EQ(&s.FindBehaviour<Recorder>(engine::Inactive::Include)->Owner(), s.Roots()[0].get());
  EXPECT_EQ(s.FindTagged("Player")->Name(), "Shown");
  EXPECT_EQ(s.FindTagged("Nobody"), nullptr);
  SceneObject* cell = s.Roots()[1]->Child("Board/Cell");
  ASSERT_NE(cell, nullptr);
  // A path from Path starts with the root's own name, while the one given to Child starts below
  // the object asked.
  EXPECT_EQ(cell->Path(), "Shown/Board/Cell");
  EXPECT_EQ(&cell->Root(), s.Roots()[1].get());
  EXPECT_EQ(s.FindByPathSuffix("Board/Cell"), cell);
  EXPECT_EQ(s.FindByPathSuffix("oard/Cell"), nullptr);  // whole names only
  // The typed zero picks the lookup by index rather than the one by path.
  EXPECT_EQ(s.Roots()[1]->Child(std::size_t{0})->Name(), "Board");
}

TEST(Scene, ReparentingKeepsTheWorldPlacement) {
  TestRuntime t;
  t.Load([](engine::Scene& s) {
    SceneObject& board = s.CreateObject("Board");
    board.transform.localPosition = {2, 3, 0};
    board.transform.localScale = {2, 2, 1};
    board.transform.localRotation = 90;
    s.CreateObject("Tile").transform.localPosition = {4, 5, 0};
  });
  SceneObject& board = *t.Scene().Roots()[0];
  SceneObject& tile = *t.Scene().Roots()[1];
  // Rewrites the tile's local values so that its world values stay the same under the moved,
  // turned and scaled board.
  tile.SetParent(&board);
  EXPECT_EQ(tile.Parent(), &board);
  EXPECT_NEAR(tile.WorldPosition().x, 4, 1e-5);
  EXPECT_NEAR(tile.WorldPosition().y, 5, 1e-5);
  EXPECT_NEAR(tile.WorldRotation(), 0, 1e-5);
  // The board scales by 2, so the tile's local scale has to become 0.5 to give 1 again.
  EXPECT_NEAR(tile.WorldScale().x, 1, 1e-6);
  // (4, 5) relative to (2, 3) is (2, 2); undo the quarter turn and the scale of 2.
  EXPECT_NEAR(tile.transform.localPosition.x, 1, 1e-5);
  // Worked through: turning (2, 2) back by 90 degrees gives (2, -2), and halving that gives (1,
  // -1).
  EXPECT_NEAR(tile.transform.localPosition.y, -1, 1e-5);
}

TEST(Scene, DelayedCallsFireAfterTheirDelayAndUnknownNamesAreReported) {
  std::vector<std::string> log;
  TestRuntime t;
  Recorder* r = nullptr;
  t.Load([&](engine::Scene& s) { r = &s.CreateObject("A").Add<Recorder>(log, "a"); });
  r->CallLater("Later", 0.5f);
  // Due at 0.1 s, well before the 0.5 s at which stepping stops, so its report has been written by
  // then. Accepting the unknown name here is silent as far as the caller can tell.
  r->CallLater("Missing", 0.1f);
  log.clear();
  testing::internal::CaptureStderr();
  const int frames = t.StepUntil([&] { return std::count(log.begin(), log.end(), "a:call") == 1; });
  EXPECT_EQ(frames, 30);  // 0.5 s at 60 fps
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Missing\""), std::string::npos);
}

// Switches another object on or off in its start step or its tick.
class Switcher : public engine::Behaviour {
 public:
  enum class When { Start, Tick };
  Switcher(std::vector<std::string>& log, When when, bool on) : log_(log), when_(when), on_(on) {}
  // Not owned; the scene holds the object. It has to be set before the first frame in which the
  // switcher runs, since the steps below use it without a check.
  SceneObject* target = nullptr;

 protected:
  void OnStart() override {
    // Written before the switch, because switching runs the target's own steps at once and they
    // must follow this entry in the log.
    log_.push_back("s:start");
    if (when_ == When::Start) target->Switch(on_);
  }
  void Tick(float) override {
    log_.push_back("s:tick");
    // Repeats in later frames too, which does no harm: switching to a state the target already has
    // changes nothing.
    if (when_ == When::Tick) target->Switch(on_);
  }

 private:
  std::vector<std::string>& log_;
  When when_;
  bool on_;
};

// A phase sees the scene as it stood when the phase began: an object switched on (or off)
// by a behaviour before it in scene order is started or ticked (or not) in the same phase;
// one standing before the switcher waits for the next frame.
TEST(Scene, APhaseReachesObjectsSwitchedDuringItOnlyBehindThePointItReached) {
  using When = Switcher::When;
  struct Case {
    const char* name;
    When when;
    bool on;
    // Puts X before S in scene order, so that a phase has already passed X when S switches it.
    bool targetFirst;
    // Whether X already had its start step matters for the tick: in "start switches on one
    // before", X is active when the ticks begin but has not started, so it does not tick either.
    bool targetStartedBefore;
    std::vector<std::string> firstFrame;
  };
  const Case cases[] = {
      {"start switches on one behind",
       When::Start,
       true,
       false,
       false,
       {"s:start", "x:create", "x:on", "x:start", "s:tick", "x:tick"}},
      {"start switches on one before", When::Start, true, true, false, {"s:start", "x:create", "x:on", "s:tick"}},
      {"tick switches on a started one behind", When::Tick, true, false, true, {"s:start", "s:tick", "x:on", "x:tick"}},
      {"tick switches on a started one before", When::Tick, true, true, true, {"s:start", "s:tick", "x:on"}},
      {"tick switches off one behind", When::Tick, false, false, true, {"s:start", "x:start", "s:tick", "x:off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    TestRuntime t;
    Switcher* switcher = nullptr;
    SceneObject* target = nullptr;
    t.Load([&](engine::Scene& s) {
      auto addTarget = [&] {
        target = &s.CreateObject("X");
        target->Add<Recorder>(log, "x");
        // Runs during the build, so such a target has not even been created when the switcher
        // reaches it, and "x:create" appears in the measured frame.
        if (c.on && !c.targetStartedBefore) target->SwitchOff();  // first switched on by the switcher
      };
      if (c.targetFirst) addTarget();
      switcher = &s.CreateObject("S").Add<Switcher>(log, c.when, c.on);
      if (!c.targetFirst) addTarget();
    });
    switcher->target = target;
    // The row that switches off needs no frame in advance: its target is on from the load, so it
    // starts within the measured frame, ahead of the switcher's tick.
    if (c.targetStartedBefore && c.on) {
      // Keeps the switcher's start step out of the preparing frame, so that "s:start" still falls
      // in the measured one.
      switcher->SetEnabled(false);
      t.Step();  // the target starts, then waits switched off
      target->SwitchOff();
      switcher->SetEnabled(true);
    }
    log.clear();
    t.Step();
    EXPECT_EQ(log, c.firstFrame);
  }
}

TEST(Scene, WorldPlacementFollowsAParentMovedAfterItWasRead) {
  TestRuntime t;
  SceneObject* child = nullptr;
  t.Load([&](engine::Scene& s) { child = &s.CreateObject("Parent").AddChild("Child"); });
  child->transform.localPosition = {1, 0, 0};
  // This read comes before the parent moves, so a world position kept from here would show up as a
  // wrong answer below. The parent is still unmoved, so world and local agree.
  EXPECT_EQ(child->WorldPosition(), (engine::Vector3{1, 0, 0}));
  child->Parent()->transform.localRotation = 90;
  child->Parent()->transform.localPosition = {10, 0, 0};
  // The quarter turn takes (1, 0) to (0, 1), and the parent's offset of (10, 0) makes it (10, 1).
  const engine::Vector3 turned = child->WorldPosition();
  EXPECT_NEAR(turned.x, 10, 1e-5);
  EXPECT_NEAR(turned.y, 1, 1e-5);
}

}  // namespace
