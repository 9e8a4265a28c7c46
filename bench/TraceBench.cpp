// What the per-frame trace costs beside the run it records: each scene played from the same
// seed with the same keys, once untraced and once with every frame's record written into one
// reused line as the headless runner writes it (a new game whenever the scene is left, so the
// figure is the scene's own). Reports both costs a frame and traced ÷ untraced.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Trace.h"
#include "bench/RandomPlay.h"
#include "tests/support/AllocationCount.h"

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

// The parts of it: a frame's record alone, written again and again after 200 frames of play,
// and with a change to the tree before each (a rename), which gathers the fields anew; with
// the heap allocations of each (none once the record's room is made, unless it gathers).
void RecordAlone(benchmark::State& state, const char* scene, bool treeChanges) {
  bench_support::RandomPlay play(scene, 7);
  play.runtime.SetAudio(std::make_unique<engine::RecordingSink>());
  for (int i = 0; i < 200; ++i) play.Frame();
  engine::SceneObject& renamed = play.runtime.ActiveScene()->CreateObject("Renamed");
  std::string line;
  orchard::app::WriteTraceFrame(play.runtime, line);  // the room made
  const long before = testing_support::allocations;
  for (auto _ : state) {
    if (treeChanges) renamed.SetName("Renamed");
    line.clear();
    orchard::app::WriteTraceFrame(play.runtime, line);
    benchmark::DoNotOptimize(line.data());
  }
  state.counters["bytes"] = static_cast<double>(line.size());
  state.counters["allocs/record"] =
      static_cast<double>(testing_support::allocations - before) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(RecordAlone, Menu, "Scene0x0", false);
BENCHMARK_CAPTURE(RecordAlone, TurnBoard, "Scene6x1", false);
BENCHMARK_CAPTURE(RecordAlone, DropBoard, "Scene2x1", false);
BENCHMARK_CAPTURE(RecordAlone, Results, "Scene10000x2x1", false);
BENCHMARK_CAPTURE(RecordAlone, TurnBoardTreeChanged, "Scene6x1", true);
BENCHMARK_CAPTURE(RecordAlone, DropBoardTreeChanged, "Scene2x1", true);

BENCHMARK_CAPTURE(TracedAgainstUntraced, Menu, "Scene0x0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, TurnBoard, "Scene6x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, TurnBoard2, "Scene6x2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, DropBoard, "Scene2x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, DropBoard1, "Scene1x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, DropBoard3, "Scene3x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TracedAgainstUntraced, Results, "Scene10000x2x1")->Unit(benchmark::kMillisecond);

}  // namespace
