/*
 * Drives a runtime through the test fixture and checks when a requested scene change takes effect,
 * what the frame's load log holds and which pointer handlers still hear a finger afterwards. The
 * tests register a target scene, load a fixture scene, ask for a load and then step, because a
 * request takes effect during a frame and not at the call. Behaviours write into vectors owned by
 * the test, so the record can still be read after their scene has been replaced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::TestRuntime;

#ifdef NDEBUG
// Follows NDEBUG because EXPECT_DEBUG_DEATH does too: it expects a death in a child process when
// asserts are on, and simply runs the statement in this process when they are off.
constexpr bool kAssertsOn = false;
#else
constexpr bool kAssertsOn = true;
#endif

// Calls the runtime's Start from one of its own steps, then goes on reading its object,
// which must still be there.
class Starter : public engine::Behaviour {
 public:
  enum class From { Creation, Tick };
  Starter(From from, std::vector<std::string>& log) : from_(from), log_(log) {}

 protected:
  void OnCreate() override {
    if (from_ == From::Creation) StartOther();
  }
  void Tick(float) override {
    if (from_ == From::Tick) StartOther();
  }

 private:
  void StartOther() {
    // The next line reads the owner and the scene after this call, so replacing the scene at once
    // would leave it reading destroyed objects.
    GetRuntime().Start("Other");
    log_.push_back(Owner().Name() + " in " + GetScene().Name());
  }
  From from_;
  std::vector<std::string>& log_;
};

TEST(Runtime, StartInsideAFrameOrASceneBuildIsAssertedAndBecomesTheEndOfFrameLoad) {
  for (const Starter::From from : {Starter::From::Creation, Starter::From::Tick}) {
    SCOPED_TRACE(from == Starter::From::Tick ? "tick" : "creation");
    std::vector<std::string> log;
    TestRuntime t;
    t.runtime.RegisterScene("Other", [](engine::Scene& s) { s.CreateObject("Elsewhere"); });
    const auto run = [&] {
      // For Creation the call to Start comes out of this load, for Tick out of the step below.
      t.Load([&](engine::Scene& s) { s.CreateObject("Starter").Add<Starter>(from, log); });
      t.Step();
    };
    EXPECT_DEBUG_DEATH(run(), "inside a frame or a scene build");
    if (kAssertsOn) continue;  // the rest ran in the dying child only
    // One entry, naming the old scene: the starter ran once, and its scene was still in place
    // after Start returned.
    EXPECT_EQ(log, std::vector<std::string>{"Starter in Fixture"});
    EXPECT_EQ(t.runtime.ActiveSceneName(), "Other");
    EXPECT_EQ(t.runtime.LastFrame().loads, std::vector<std::string>{"Other"});
  }
}

TEST(Runtime, TheLastLoadAskedForInAFrameWinsAndEveryOneIsLogged) {
  TestRuntime t;
  for (const char* name : {"First", "Second"}) t.runtime.RegisterScene(name, [](engine::Scene&) {});
  t.Load([](engine::Scene&) {});
  t.runtime.LoadScene("First");
  t.runtime.LoadScene("Second");
  t.Step();
  EXPECT_EQ(t.runtime.ActiveSceneName(), "Second");
  EXPECT_EQ(t.runtime.LastFrame().loads, (std::vector<std::string>{"First", "Second"}));
}

// A pointer handler over the whole screen that writes what it gets into a log outliving its scene.
class Pad : public engine::Behaviour, public engine::PointerHandler {
 public:
  Pad(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void OnPointerDown(const engine::PointerEvent&) override { log_.push_back(name_ + ":down"); }
  void OnDrag(const engine::PointerEvent&) override { log_.push_back(name_ + ":drag"); }
  void OnPointerUp(const engine::PointerEvent&) override { log_.push_back(name_ + ":up"); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

void AddPad(engine::Scene& s, const std::string& name, std::vector<std::string>& log) {
  engine::SceneObject& pad = s.CreateObject(name);
  // The position is half the size on both axes, so a rectangle centred on it spans 0 to 1080 and 0
  // to 1920.
  pad.transform.localPosition = {540, 960, 0};
  pad.Add<engine::RectTransform>().sizeDelta = {1080, 1920};
  pad.Add<Pad>(name, log);
}

TEST(Runtime, AFingerHeldAcrossALoadReachesNothingOfEitherScene) {
  std::vector<std::string> log;
  TestRuntime t;
  t.runtime.RegisterScene("Other", [&](engine::Scene& s) { AddPad(s, "new", log); });
  t.Load([&](engine::Scene& s) { AddPad(s, "old", log); });
  t.Down(100, 100);
  t.runtime.LoadScene("Other");
  // The queued press reaches the old pad at the start of this frame, and the load follows at its
  // end.
  t.Step();
  // The new pad now lies under the finger, but it never got the press, so the drag and the release
  // pass it by.
  t.Drag(200, 100);
  t.Up(200, 100);
  t.Step();
  EXPECT_EQ(log, std::vector<std::string>{"old:down"});  // its handler went with its scene
}

TEST(Runtime, ALoadAskedForBetweenFramesHappensAndIsLoggedInTheNextFrame) {
  TestRuntime t;
  t.runtime.RegisterScene("Other", [](engine::Scene&) {});
  t.Load([](engine::Scene&) {});
  t.Step();
  t.runtime.LoadScene("Other");  // as a key or a front end does
  EXPECT_EQ(t.runtime.ActiveSceneName(), "Fixture");
  t.Step();
  EXPECT_EQ(t.runtime.ActiveSceneName(), "Other");
  EXPECT_EQ(t.runtime.LastFrame().loads, std::vector<std::string>{"Other"});
  // The load log belongs to a single frame, so a frame without a load empties it.
  t.Step();
  EXPECT_TRUE(t.runtime.LastFrame().loads.empty());
}

}  // namespace
