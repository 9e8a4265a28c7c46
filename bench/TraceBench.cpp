// What the per-frame trace costs beside the run it records: each scene played from the same
// seed with the same keys, once untraced and once with every frame's record written into one
// reused line as the headless runner writes it (a new game whenever the scene is left, so the
// figure is the scene's own). Reports both costs a frame and traced ÷ untraced.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Trace.h"
#include "bench/RandomPlay.h"

namespace {

constexpr int kFrames = 6000;

// Seconds of kFrames frames of `scene`, with or without the trace; the set-up is not timed.
double PlayFor(const char* scene, std::string* traceLine) {
  bench_support::RandomPlay play(scene, 7);
  play.runtime.SetAudio(std::make_unique<engine::RecordingSink>());  // the headless runner's, whose sounds are traced
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    if (play.runtime.ActiveSceneName() != scene) play.runtime.Start(scene);
    play.Frame();
    if (traceLine) {
      traceLine->clear();
      orchard::app::WriteTraceFrame(play.runtime, *traceLine);
      benchmark::DoNotOptimize(traceLine->data());
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void TracedAgainstUntraced(benchmark::State& state, const char* scene) {
  double untraced = 0, traced = 0;
  std::string line;
  for (auto _ : state) {
    untraced += PlayFor(scene, nullptr);
    traced += PlayFor(scene, &line);
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["untraced_ns/frame"] = untraced * 1e9 / frames;
  state.counters["traced_ns/frame"] = traced * 1e9 / frames;
  state.counters["traced/untraced"] = traced / untraced;
}

BENCHMARK_CAPTURE(TracedAgainstUntraced, Menu, "Scene0x0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, TurnBoard, "Scene6x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, TurnBoard2, "Scene6x2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, DropBoard, "Scene2x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, DropBoard1, "Scene1x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, DropBoard3, "Scene3x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, Results, "Scene10000x2x1")->Unit(benchmark::kMillisecond);

}  // namespace
