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
