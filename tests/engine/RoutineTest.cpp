#include "engine/Routine.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::TestRuntime;

class Host : public engine::Behaviour {
 public:
  int steps = 0;
  int finished = 0;
  long lastFrame = -1;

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
};

struct Fixture {
  TestRuntime t;
  Host* host = nullptr;
  Fixture() {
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

TEST(Routine, SecondsWaitResumesOnTheFirstFrameThatPassesIt) {
  struct Case {
    double seconds;
    long frames;  // frames after the one in which the wait began
  } cases[] = {
      {0.5, 30},   // exactly 30 frames of 1/60 s
      {0.4, 24},   //
      {0.08, 5},   // 4.8 frames: the fifth frame passes it
      {0.0, 1},    // a zero wait still waits for the next frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Fixture f;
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

TEST(Routine, SceneLoadDiscardsRoutinesAndPendingCalls) {
  Fixture f;
  f.host->StartRoutine(f.host->Count(100));
  f.host->CallLater("Anything", 1);
  EXPECT_EQ(f.t.Scene().PendingCallCount(), 1u);
  f.t.runtime.RegisterScene("Other", [](engine::Scene& s) { s.CreateObject("Empty"); });
  f.t.runtime.LoadScene("Other");
  f.t.Step();
  EXPECT_EQ(f.t.runtime.ActiveSceneName(), "Other");
  EXPECT_EQ(f.t.Scene().Routines().Count(), 0u);
  EXPECT_EQ(f.t.Scene().PendingCallCount(), 0u);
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
