// Costs of the runtime's frame loop, independent of the game.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

namespace {

class Spinner : public engine::Behaviour {
 protected:
  void Tick(float dt) override { Owner().transform.localRotation += 90 * dt; }
};

class Waiter : public engine::Behaviour {
 public:
  engine::Routine TwoFrames() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
};

void EmptySceneFrame(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.RegisterScene("Empty", [](engine::Scene&) {});
  runtime.Start("Empty");
  for (auto _ : state) runtime.RunFrame(1.0f / 60);
}
BENCHMARK(EmptySceneFrame);

void ThousandTickingObjectsFrame(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.RegisterScene("Busy", [](engine::Scene& s) {
    engine::SceneObject& root = s.CreateObject("Root");
    for (int i = 0; i < 1000; ++i) root.AddChild("Object").Add<Spinner>();
  });
  runtime.Start("Busy");
  for (auto _ : state) runtime.RunFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandTickingObjectsFrame);

// Ten ticking objects beside a pool of switched-off ones: the frame costs the same
// whatever the pool's size (the phases visit only the behaviours they may run).
void FrameBesidePooledObjects(benchmark::State& state) {
  engine::Runtime runtime;
  const auto pooled = static_cast<int>(state.range(0));
  runtime.RegisterScene("Pooled", [pooled](engine::Scene& s) {
    engine::SceneObject& root = s.CreateObject("Root");
    for (int i = 0; i < 10; ++i) root.AddChild("Active").Add<Spinner>();
    for (int i = 0; i < pooled; ++i) {
      engine::SceneObject& idle = root.AddChild("Pooled");
      idle.Add<Spinner>();
      idle.SwitchOff();
    }
  });
  runtime.Start("Pooled");
  runtime.RunFrame(1.0f / 60);
  for (auto _ : state) runtime.RunFrame(1.0f / 60);
}
BENCHMARK(FrameBesidePooledObjects)->Arg(0)->Arg(1000)->Arg(10000);

// The world position of an object five levels deep, read again with nothing moved.
void WorldPositionFiveDeep(benchmark::State& state) {
  engine::Runtime runtime;
  engine::SceneObject* leaf = nullptr;
  runtime.RegisterScene("Deep", [&leaf](engine::Scene& s) {
    engine::SceneObject* node = &s.CreateObject("Root");
    for (int i = 0; i < 5; ++i) {
      node = &node->AddChild("Child");
      node->transform.localRotation = 10;
      node->transform.localPosition = {1, 0, 0};
    }
    leaf = node;
  });
  runtime.Start("Deep");
  for (auto _ : state) benchmark::DoNotOptimize(leaf->WorldPosition());
}
BENCHMARK(WorldPositionFiveDeep);

// Starts 10,000 routines and runs the frames that resume and end them.
void StartAndResumeTenThousandRoutines(benchmark::State& state) {
  engine::Runtime runtime;
  Waiter* waiter = nullptr;
  runtime.RegisterScene("Waiting", [&](engine::Scene& s) { waiter = &s.CreateObject("Host").Add<Waiter>(); });
  runtime.Start("Waiting");
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) waiter->StartRoutine(waiter->TwoFrames());
    runtime.RunFrame(1.0f / 60);
    runtime.RunFrame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(StartAndResumeTenThousandRoutines);

}  // namespace
