// Cost of the first ten seconds of each scene's rules, without drawing: a fresh scene,
// its first fill or first fruit, and 600 frames of it (items are frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/RandomPlay.h"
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

// Drop boards played for ten minutes of steering and drop gestures, a new game whenever
// one ends: a fast drop's routine runs on its fruit until the fruit is switched off, so
// the live routines and the cost of a frame of rules are watched from minute to minute.
void DropGesturesOverALongGame(benchmark::State& state) {
  using orchard::app::Key;
  for (auto _ : state) {
    bench_support::RandomPlay play("Scene2x1", 11, {Key::Left, Key::Right, Key::Down, Key::Down});
    std::size_t most = 0;
    double firstMinuteNs = 0, lastMinuteNs = 0;
    constexpr int kMinute = 60 * 60, kMinutes = 10;
    for (int frame = 0; frame < kMinutes * kMinute; ++frame) {
      if (play.runtime.ActiveSceneName() != "Scene2x1") play.runtime.Start("Scene2x1");
      const auto start = std::chrono::steady_clock::now();
      play.Frame();
      const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      if (frame < kMinute) firstMinuteNs += ns;
      if (frame >= (kMinutes - 1) * kMinute) lastMinuteNs += ns;
      most = std::max(most, play.runtime.ActiveScene()->Routines().Count());
    }
    state.counters["mostLiveRoutines"] = static_cast<double>(most);
    state.counters["firstMinute_ns/frame"] = firstMinuteNs / kMinute;
    state.counters["lastMinute_ns/frame"] = lastMinuteNs / kMinute;
  }
}
BENCHMARK(DropGesturesOverALongGame)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(TenSecondsOfRules, Menu, "Scene0x0");
BENCHMARK_CAPTURE(TenSecondsOfRules, TurnBoard, "Scene6x1");
BENCHMARK_CAPTURE(TenSecondsOfRules, TurnBoard2, "Scene6x2");
BENCHMARK_CAPTURE(TenSecondsOfRules, DropBoard, "Scene2x1");

}  // namespace
