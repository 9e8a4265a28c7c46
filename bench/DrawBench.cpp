// Drawing one frame of each scene at 1080x1920 on SDL's software renderer: the draw list
// and every picture and text, with the raster caches warm (as in a window after its
// first frames), cold (a first start), or cold but for the rasters kept on disk (a later
// start). Each scene first plays two seconds so its board is filled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/sdl/OffscreenFrame.h"
#include "app/sdl/RasterCache.h"
#include "bench/RandomPlay.h"
#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Two seconds into a scene, so the boards are filled and moving.
void PlayInto(engine::Runtime& runtime, const std::string& scene) {
  orchard::content::RegisterContent(runtime);
  engine::Rng().Seed(5);
  runtime.SetScreenSize({kWidth, kHeight});
  runtime.Start(scene);
  for (int i = 0; i < 120; ++i) runtime.RunFrame(1.0f / 60);
}

void DrawScene(benchmark::State& state, const std::string& scene) {
  engine::Runtime runtime;
  PlayInto(runtime, scene);
  orchard::app::OffscreenFrame frame(kWidth, kHeight);
  if (!frame.Ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  frame.Draw(*runtime.ActiveScene());  // warms the picture and text caches
  for (auto _ : state) {
    frame.Draw(*runtime.ActiveScene());
    benchmark::DoNotOptimize(frame.Pixels().pixels);
  }
  state.SetLabel(scene);
}

// The first, cold frame of a scene: every picture and text rasterised once.
void DrawSceneCold(benchmark::State& state, const std::string& scene) {
  engine::Runtime runtime;
  PlayInto(runtime, scene);
  for (auto _ : state) {
    orchard::app::OffscreenFrame frame(kWidth, kHeight);
    frame.Draw(*runtime.ActiveScene());
    benchmark::DoNotOptimize(frame.Pixels().pixels);
  }
}

// The first frame again as a window's later starts draw it: the larger rasters read back
// from the disk cache that the first start filled.
void DrawSceneFromDisk(benchmark::State& state, const std::string& scene) {
  engine::Runtime runtime;
  PlayInto(runtime, scene);
  const testing_support::TempDir folder("bench-rasters");
  orchard::app::RasterCache cache(folder.path / "rasters");
  orchard::app::OffscreenFrame(kWidth, kHeight, orchard::app::Pictures::Sizing::Exact, &cache)
      .Draw(*runtime.ActiveScene());
  cache.Flush();
  for (auto _ : state) {
    orchard::app::OffscreenFrame frame(kWidth, kHeight, orchard::app::Pictures::Sizing::Exact, &cache);
    frame.Draw(*runtime.ActiveScene());
    benchmark::DoNotOptimize(frame.Pixels().pixels);
  }
}

// Thirty seconds of random play drawn frame by frame with a window's picture cache: the
// distribution of the drawing times after the first second (milliseconds).
void PlayThirtySeconds(benchmark::State& state, const std::string& scene, orchard::app::RasterCache* diskCache) {
  bench_support::RandomPlay play(scene, 7);
  orchard::app::OffscreenFrame frame(kWidth, kHeight, orchard::app::Pictures::Sizing::Settled, diskCache);
  if (!frame.Ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  std::vector<double> times;
  for (int i = 0; i < 30 * 60; ++i) {
    play.Frame();
    const auto start = std::chrono::steady_clock::now();
    frame.Draw(*play.runtime.ActiveScene());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (i >= 60) times.push_back(took.count());
  }
  std::sort(times.begin(), times.end());
  auto at = [&](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = times.back();
  state.counters["over_8.3ms"] =
      static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), 1000.0 / 120));
}

void PlayAndDraw(benchmark::State& state, const std::string& scene) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the window asks
  for (auto _ : state) PlayThirtySeconds(state, scene, nullptr);
}

// The same game as a window plays it after its first start: the larger rasters read back
// from the disk cache that an earlier run of that game filled.
void PlayAndDrawFromDisk(benchmark::State& state, const std::string& scene) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const testing_support::TempDir folder("bench-rasters");
  orchard::app::RasterCache cache(folder.path / "rasters");
  PlayThirtySeconds(state, scene, &cache);  // fills the folder
  cache.Flush();
  for (auto _ : state) PlayThirtySeconds(state, scene, &cache);
}

const bool registered = [] {
  engine::Runtime runtime;
  orchard::content::RegisterContent(runtime);
  for (const std::string& scene : runtime.SceneNames()) {
    benchmark::RegisterBenchmark(("DrawFrame/" + scene).c_str(), DrawScene, scene)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DrawFirstFrame/" + scene).c_str(), DrawSceneCold, scene)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("DrawFirstFrameFromDisk/" + scene).c_str(), DrawSceneFromDisk, scene)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("PlayAndDraw/" + scene).c_str(), PlayAndDraw, scene)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("PlayAndDrawFromDisk/" + scene).c_str(), PlayAndDrawFromDisk, scene)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
