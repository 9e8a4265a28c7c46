// Cost of the first ten seconds of each scene's rules, without drawing: a fresh scene,
// its first fill or first fruit, and 600 frames of it (items are frames).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace {

void TenSecondsOfRules(benchmark::State& state, const char* scene) {
  engine::Runtime runtime;
  orchard::content::RegisterContent(runtime);
  engine::Rng().Seed(1);
  constexpr int kFrames = 600;
  for (auto _ : state) {
    runtime.Start(scene);
    for (int i = 0; i < kFrames; ++i) runtime.RunFrame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}

BENCHMARK_CAPTURE(TenSecondsOfRules, Menu, "Scene0x0");
BENCHMARK_CAPTURE(TenSecondsOfRules, TurnBoard, "Scene6x1");
BENCHMARK_CAPTURE(TenSecondsOfRules, TurnBoard2, "Scene6x2");
BENCHMARK_CAPTURE(TenSecondsOfRules, DropBoard, "Scene2x1");

}  // namespace
