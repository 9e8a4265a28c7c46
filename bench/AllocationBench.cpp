// Heap allocations in steady frames of each scene's rules, counted by a replaced global
// allocator: ten seconds of random play first, then frames one by one. Frames that load
// a scene or copy a template (a pool growing) are left out of the count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/RandomPlay.h"

namespace {

long allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void SteadyFrameAllocations(benchmark::State& state, const std::string& scene) {
  bench_support::RandomPlay play(scene, 3);
  for (int i = 0; i < 600; ++i) play.Frame();
  long counted = 0, frames = 0, framesAllocating = 0;
  for (auto _ : state) {
    const long before = allocations;
    const std::uint64_t tree = play.runtime.ActiveScene()->TreeVersion();
    play.Frame();
    // A load builds a whole scene, and a first copy of a template grows a pool: not steady.
    if (!play.runtime.LastFrame().loads.empty() || play.runtime.ActiveScene()->TreeVersion() != tree) continue;
    const long made = allocations - before;
    counted += made;
    ++frames;
    if (made > 0) ++framesAllocating;
  }
  state.counters["allocs/frame"] = frames ? static_cast<double>(counted) / frames : 0;
  state.counters["framesAllocating"] = static_cast<double>(framesAllocating);
  state.counters["frames"] = static_cast<double>(frames);
}

const bool registered = [] {
  engine::Runtime runtime;
  orchard::content::RegisterContent(runtime);
  for (const std::string& scene : runtime.SceneNames())
    benchmark::RegisterBenchmark(("SteadyFrameAllocations/" + scene).c_str(), SteadyFrameAllocations, scene)
        ->Iterations(3000);
  return true;
}();

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
