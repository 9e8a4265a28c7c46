// The engine's own storage grows only with more live at once than ever before: a frame that
// takes from what it has allocates nothing. A count, kept by replacing the global allocator
// in this test program.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::allocations;
using testing_support::TestRuntime;

class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  std::vector<engine::SceneObject*> toSwitchOn;  // in its next tick
  engine::Routine OneFrame() { co_await engine::NextFrame{}; }

 protected:
  void Tick(float) override {
    ++ticks;
    for (engine::SceneObject* object : toSwitchOn) object->SwitchOn();
    toSwitchOn.clear();
  }
};

// Pooled objects switched on long after their scene was listed (fruits taken from a pool,
// in a tick before theirs, new or used before) start or tick from their frame on, without
// growing the lists of the frame's phases.
TEST(EnginePools, PooledObjectsSwitchedOnJoinTheFrameWithoutAllocating) {
  TestRuntime t;
  Ticker* spawner = nullptr;
  std::vector<engine::SceneObject*> pooled;
  std::vector<Ticker*> tickers;
  t.Load([&](engine::Scene& s) {
    spawner = &s.CreateObject("Spawner").Add<Ticker>();
    for (int i = 0; i < 40; ++i) {
      engine::SceneObject& object = s.CreateObject("Pooled");
      tickers.push_back(&object.Add<Ticker>());
      if (i % 2 == 0) object.SwitchOff();  // the others are used once first
      pooled.push_back(&object);
    }
  });
  t.Step(2);
  for (engine::SceneObject* object : pooled) object->SwitchOff();
  t.Step();
  spawner->toSwitchOn.reserve(pooled.size());
  const long before = allocations;
  spawner->toSwitchOn = pooled;
  t.Step(2);
  EXPECT_EQ(allocations - before, 0);
  for (const Ticker* ticker : tickers) EXPECT_GT(ticker->ticks, 0);
}

// Routines that end together are kept for later starts: the frame that ends them makes
// nothing and allocates nothing.
TEST(EnginePools, RoutinesEndingTogetherAreKeptWithoutAllocating) {
  TestRuntime t;
  Ticker* host = nullptr;
  t.Load([&](engine::Scene& s) { host = &s.CreateObject("Host").Add<Ticker>(); });
  t.Step();
  for (int i = 0; i < 40; ++i) host->StartRoutine(host->OneFrame());
  const long before = allocations, made = engine::RoutineScheduler::PoolGrowth();
  t.Step();
  EXPECT_EQ(t.Scene().Routines().Count(), 0u);
  EXPECT_EQ(engine::RoutineScheduler::PoolGrowth(), made);
  EXPECT_EQ(allocations - before, 0);
}

}  // namespace
