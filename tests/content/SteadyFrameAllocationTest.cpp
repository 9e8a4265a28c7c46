// Steady frames of every scene allocate nothing: a count, kept by replacing the global
// allocator in this test program (it only counts, then asks malloc).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "tests/support/AllocationCount.h"

namespace {

using testing_support::allocations;

// Ten seconds left alone first; then the allocations of frames that neither load a scene
// nor copy a template (a pool growing): those may allocate, a steady frame may not.
TEST(SteadyFrames, EverySceneLeftToItselfRunsFramesWithoutAllocating) {
  engine::Runtime names;
  orchard::content::RegisterContent(names);
  for (const std::string& scene : names.SceneNames()) {
    SCOPED_TRACE(scene);
    engine::Runtime runtime;
    orchard::content::RegisterContent(runtime);
    engine::Rng().Seed(4);
    ASSERT_TRUE(runtime.Start(scene));
    for (int i = 0; i < 600; ++i) runtime.RunFrame(1.0f / 60);
    long counted = 0;
    for (int i = 0; i < 2000; ++i) {
      const long before = allocations;
      const std::uint64_t tree = runtime.ActiveScene()->TreeVersion();
      runtime.RunFrame(1.0f / 60);
      if (runtime.LastFrame().loads.empty() && runtime.ActiveScene()->TreeVersion() == tree)
        counted += allocations - before;
    }
    EXPECT_EQ(counted, 0);
  }
}

}  // namespace
