// Heap allocations in steady frames of each scene, the rules and the drawing at 1080x1920
// with a window's picture cache, counted by a replaced global allocator and by the memory
// functions SDL is given (its scratch surfaces would not show otherwise): ten seconds of
// random play first, then frames one by one. Frames that load a scene, copy a template (a
// pool of objects growing) or make a routine frame or record for want of a spare one (more
// routines live at once than ever before) are left out of the count, and counted apart; a
// new raster (a text, a picture at a new size, a tile) is counted, and the frames that make
// none are counted apart as well, and those that make no texture (a raster taking a spare
// one). Without a raster cache on disk, and with one that an earlier run of the same game
// filled.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/sdl/OffscreenFrame.h"
#include "app/sdl/RasterCache.h"
#include "app/sdl/Texture.h"
#include "bench/RandomPlay.h"
#include "engine/Routine.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::allocations;

void* CountedSdlMalloc(std::size_t size) {
  ++allocations;
  return std::malloc(size);
}
void* CountedSdlCalloc(std::size_t count, std::size_t size) {
  ++allocations;
  return std::calloc(count, size);
}
void* CountedSdlRealloc(void* p, std::size_t size) {
  ++allocations;
  return std::realloc(p, size);
}

// What the counted frames allocated, and which of them made something new.
struct Tally {
  long rules = 0, drawing = 0, frames = 0, framesAllocating = 0;
  long framesMakingRasters = 0, withoutNewRasters = 0;  // a raster: a text, a picture at a new size, a tile
  long framesGrowingRoutinePools = 0;                   // left out

  void Count(long played, long drawn, bool newRasters) {
    rules += played;
    drawing += drawn;
    ++frames;
    const long allocated = played + drawn;
    if (allocated > 0) ++framesAllocating;
    if (newRasters)
      ++framesMakingRasters;
    else
      withoutNewRasters += allocated;
  }
  void Report(benchmark::State& state) const {
    const double counted = frames ? static_cast<double>(frames) : 1;
    state.counters["rules_allocs/frame"] = static_cast<double>(rules) / counted;
    state.counters["drawing_allocs/frame"] = static_cast<double>(drawing) / counted;
    state.counters["framesAllocating"] = static_cast<double>(framesAllocating);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["framesMakingRasters"] = static_cast<double>(framesMakingRasters);
    state.counters["allocs_without_new_rasters"] = static_cast<double>(withoutNewRasters);
    state.counters["framesGrowingRoutinePools"] = static_cast<double>(framesGrowingRoutinePools);
  }
};

// Ten seconds of play, then the frames counted one by one.
void CountSteadyFrames(benchmark::State& state, const std::string& scene, orchard::app::RasterCache* diskCache) {
  bench_support::RandomPlay play(scene, 3);
  orchard::app::OffscreenFrame frame(bench_support::kWidth, bench_support::kHeight,
                                     orchard::app::Pictures::Sizing::Settled, diskCache);
  for (int i = 0; i < 600; ++i) {
    play.Frame();
    frame.Draw(*play.runtime.ActiveScene());
  }
  Tally tally;
  for (auto _ : state) {
    const long before = allocations, routinePools = engine::RoutineScheduler::PoolGrowth();
    const std::uint64_t tree = play.runtime.ActiveScene()->TreeVersion();
    play.Frame();
    const long played = allocations, rasters = orchard::app::RastersMade();
    frame.Draw(*play.runtime.ActiveScene());
    // A load builds a whole scene, and a first copy of a template grows a pool: not steady.
    if (!play.runtime.LastFrame().loads.empty() || play.runtime.ActiveScene()->TreeVersion() != tree) continue;
    if (engine::RoutineScheduler::PoolGrowth() != routinePools) {
      ++tally.framesGrowingRoutinePools;
      continue;
    }
    tally.Count(played - before, allocations - played, orchard::app::RastersMade() != rasters);
  }
  tally.Report(state);
}

void SteadyFrameAllocations(benchmark::State& state, const std::string& scene) {
  CountSteadyFrames(state, scene, nullptr);
}

// As a window plays after its first start: rasters made again are read back from the disk
// cache, which the same game played once before filled.
void SteadyFrameAllocationsFromDisk(benchmark::State& state, const std::string& scene) {
  const testing_support::TempDir folder("bench-rasters");
  orchard::app::RasterCache cache(folder.path / "rasters");
  {
    bench_support::RandomPlay play(scene, 3);
    orchard::app::OffscreenFrame frame(bench_support::kWidth, bench_support::kHeight,
                                       orchard::app::Pictures::Sizing::Settled, &cache);
    for (long i = 0; i < 600 + state.max_iterations; ++i) {
      play.Frame();
      frame.Draw(*play.runtime.ActiveScene());
    }
  }
  cache.Flush();
  CountSteadyFrames(state, scene, &cache);
}

const bool registered = [] {
  SDL_SetMemoryFunctions(CountedSdlMalloc, CountedSdlCalloc, CountedSdlRealloc, std::free);
  engine::Runtime runtime;
  orchard::content::RegisterContent(runtime);
  for (const std::string& scene : runtime.SceneNames()) {
    benchmark::RegisterBenchmark(("SteadyFrameAllocations/" + scene).c_str(), SteadyFrameAllocations, scene)
        ->Iterations(3000);
    benchmark::RegisterBenchmark(("SteadyFrameAllocationsFromDisk/" + scene).c_str(), SteadyFrameAllocationsFromDisk,
                                 scene)
        ->Iterations(3000);
  }
  return true;
}();

}  // namespace
