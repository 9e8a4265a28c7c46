#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::TestRuntime;

class Host : public engine::Behaviour {
 public:
  int steps = 0;
  int finished = 0;
  long lastFrame = -1;
  bool startInTick = false;
  std::vector<long> resumedFrames;

  Host() {
    NameOperation("Tally", [this] { ++*callTally; });
  }
  // Counters that outlive the scene, for what must stop with it.
  int* routineTally = nullptr;
  int* callTally = nullptr;
  engine::Routine TallyEveryFrame() {
    for (;;) {
      ++*routineTally;
      co_await engine::NextFrame{};
    }
  }
  engine::Routine NoteFrames() {
    for (;;) {
      resumedFrames.push_back(GetScene().Frame());
      co_await engine::NextFrame{};
    }
  }

  engine::Routine Count(int n) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      co_await engine::NextFrame{};
    }
    ++finished;
  }
  engine::Routine WaitThenCount(double seconds) {
    co_await engine::Seconds{seconds};
    lastFrame = GetScene().Frame();
    ++steps;
  }
  // Switches its own object off mid-step, then goes on with the step, like a merge flight.
  engine::Routine SwitchSelfOff() {
    ++steps;
    Owner().SwitchOff();
    ++steps;  // still runs: the step finishes
    co_await engine::NextFrame{};
    ++steps;  // never reached
  }

 protected:
  void Tick(float) override {
    if (!startInTick) return;
    startInTick = false;
    StartRoutine(NoteFrames());
  }
};

struct Fixture {
  TestRuntime t;
  Host* host = nullptr;
  explicit Fixture(float fps = 60) : t(fps) {
    t.Load([this](engine::Scene& s) { host = &s.CreateObject("Host").Add<Host>(); });
    t.Step();
  }
};

TEST(Routine, FirstStepRunsInsideTheStartCall) {
  Fixture f;
  f.host->StartRoutine(f.host->Count(3));
  EXPECT_EQ(f.host->steps, 1);
  f.t.Step(2);
  EXPECT_EQ(f.host->steps, 3);
  f.t.Step();
  EXPECT_EQ(f.host->finished, 1);
  EXPECT_EQ(f.t.Scene().Routines().Count(), 0u);
}

TEST(Routine, StartedInsideATickItResumesFromTheNextFrameOn) {
  Fixture f;
  f.host->startInTick = true;
  f.t.Step();
  const long started = f.t.Scene().Frame();
  EXPECT_EQ(f.host->resumedFrames, std::vector<long>{started});  // the first step, inside the tick
  f.t.Step(2);
  EXPECT_EQ(f.host->resumedFrames, (std::vector<long>{started, started + 1, started + 2}));
}

TEST(Routine, SecondsWaitResumesOnTheFirstFrameThatPassesIt) {
  // Scene time sums float frame times: at 50 fps each is a little short of 0.02 s, at 48
  // and 60 a little over, so the exact waits at 50 fps depend on the time slack.
  struct Case {
    float fps;
    double seconds;
    long frames;  // frames after the one in which the wait began
  } cases[] = {
      {60, 0.5, 30}, {60, 0.4, 24},  // exactly 30 and 24 frames of 1/60 s
      {60, 0.08, 5},                 // 4.8 frames: the fifth frame passes it
      {60, 0.0, 1},                  // a zero wait still waits for the next frame
      {50, 0.5, 25}, {50, 0.08, 4},  {50, 3, 150}, {50, 0.03, 2},
      {48, 0.5, 24}, {48, 0.25, 12}, {48, 5, 240}, {48, 0.08, 4},  // 3.84 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps << " fps");
    Fixture f(c.fps);
    const long begin = f.t.Scene().Frame();
    f.host->StartRoutine(f.host->WaitThenCount(c.seconds));
    f.t.StepUntil([&] { return f.host->steps == 1; });
    EXPECT_EQ(f.host->lastFrame - begin, c.frames);
  }
}

TEST(Routine, StopByHandleAndStopAll) {
  Fixture f;
  engine::RoutineHandle a = f.host->StartRoutine(f.host->Count(100));
  f.host->StartRoutine(f.host->Count(100));
  EXPECT_TRUE(f.host->IsRunning(a));
  f.host->StopRoutine(a);
  EXPECT_FALSE(f.host->IsRunning(a));
  f.t.Step();
  EXPECT_EQ(f.host->steps, 3);  // two first steps, then one more of the second
  f.host->StopAllRoutines();
  f.t.Step(3);
  EXPECT_EQ(f.host->steps, 3);
}

TEST(Routine, SwitchingOwnObjectOffFinishesTheStepAndEndsAtTheNextWait) {
  Fixture f;
  f.host->StartRoutine(f.host->SwitchSelfOff());
  EXPECT_EQ(f.host->steps, 2);
  f.host->Owner().SwitchOn();
  f.t.Step(3);
  EXPECT_EQ(f.host->steps, 2);
}

TEST(Routine, SwitchingTheObjectOffEndsItsRoutinesAndStartsNoneWhileOff) {
  Fixture f;
  f.host->StartRoutine(f.host->Count(100));
  f.host->Owner().SwitchOff();
  EXPECT_FALSE(f.host->StartRoutine(f.host->Count(100)));
  f.host->Owner().SwitchOn();
  f.t.Step(5);
  EXPECT_EQ(f.host->steps, 1);
}

TEST(Routine, SceneLoadEndsTheOldScenesRoutinesAndPendingCalls) {
  Fixture f;
  int routineTally = 0, callTally = 0;
  f.host->routineTally = &routineTally;
  f.host->callTally = &callTally;
  f.host->StartRoutine(f.host->TallyEveryFrame());
  f.host->CallLater("Tally", 0.1f);
  f.t.runtime.RegisterScene("Other", [](engine::Scene& s) { s.CreateObject("Empty"); });
  f.t.runtime.LoadScene("Other");
  f.t.Step();
  EXPECT_EQ(f.t.runtime.ActiveSceneName(), "Other");
  const int atLoad = routineTally;
  EXPECT_EQ(atLoad, 2);  // the first step, then the frame of the load
  f.t.Step(30);
  EXPECT_EQ(routineTally, atLoad);
  EXPECT_EQ(callTally, 0);
}

}  // namespace

namespace {

TEST(Runtime, LoadingASceneTheBuildLacksKeepsTheSceneRunningAndSaysWhich) {
  Fixture f;
  f.host->StartRoutine(f.host->Count(100));
  testing::internal::CaptureStderr();
  f.t.runtime.LoadScene("Scene404");
  f.t.Step();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"Scene404\""), std::string::npos) << err;
  EXPECT_EQ(f.t.runtime.ActiveSceneName(), "Fixture");
  f.t.Step();
  EXPECT_EQ(f.host->steps, 3);  // the scene and its routines went on
}

}  // namespace
