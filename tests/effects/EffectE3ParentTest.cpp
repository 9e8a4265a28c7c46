/*
 * Checks how a particle group picks, aims and launches its particles when a burst is copied into a
 * running scene. Copying alone is enough to show them, so the tests look at the group straight
 * after the copy, and step the runtime further only to watch the flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "effects/EffectE3Parent.h"
#include "engine/Random.h"
#include "tests/effects/Burst.h"
#include "tests/support/TestRuntime.h"

namespace {

using burst_fixture::BurstTemplate;
using burst_fixture::Particles;
using engine::SceneObject;
using testing_support::TestRuntime;

// Lists the active particles in child order, which lets a test match them by index with positions
// it noted earlier.
std::vector<SceneObject*> Shown(SceneObject& burst) {
  std::vector<SceneObject*> shown;
  SceneObject& group = Particles(burst);
  for (std::size_t i = 0; i < group.ChildCount(); ++i)
    if (group.Child(i)->IsActive()) shown.push_back(group.Child(i));
  return shown;
}

// Brings an angle into 0 up to 360. The remainder keeps the sign of its input, hence the added
// turn and second remainder: -90 becomes 270, while 450 becomes 90.
float Wrap(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

TEST(EffectE3Parent, ShowsFiveOrSixParticlesEvenlyAroundTheCircle) {
  TestRuntime t;
  t.Load([](engine::Scene&) {});
  t.Step();
  // Eight particles are more than a showing uses, so the count comes from the draw and not from
  // the group running out.
  const engine::Template burst = BurstTemplate(8);
  std::set<std::size_t> counts;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    engine::Rng().Seed(seed);
    SceneObject& root = t.Scene().Copy(burst);
    const std::vector<SceneObject*> shown = Shown(root);
    counts.insert(shown.size());
    ASSERT_TRUE(shown.size() == 5 || shown.size() == 6) << shown.size();
    EXPECT_EQ(root.Child("Particles")->Get<orchard::EffectE3Parent>()->activeCount, 0);
    std::vector<float> angles;
    for (SceneObject* p : shown) angles.push_back(Wrap(p->WorldRotation()));
    std::sort(angles.begin(), angles.end());
    const float step = shown.size() == 5 ? 72.0f : 60.0f;
    for (std::size_t i = 0; i < angles.size(); ++i) {
      // The last angle is compared with the first one a full turn later, closing the circle: with
      // five particles at 10, 82, 154, 226 and 298, the final gap is 370 - 298 = 72.
      const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360;
      EXPECT_NEAR(next - angles[i], step, 1e-3f);
    }
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{5, 6}));
}

TEST(EffectE3Parent, AParticlesFirstFlightStepFollowsItsOldDirection) {
  TestRuntime t;
  t.Load([](engine::Scene&) {});
  t.Step();
  const engine::Template burst = BurstTemplate();
  SceneObject& root = t.Scene().Copy(burst);
  const std::vector<SceneObject*> shown = Shown(root);
  std::vector<engine::Vector3> first;
  for (SceneObject* particle : shown) {
    // Aimed only after it was switched on: its first step went along its template's x axis.
    EXPECT_GT(particle->transform.localPosition.x, 0.0f);
    EXPECT_EQ(particle->transform.localPosition.y, 0.0f);
    first.push_back(particle->transform.localPosition);
  }
  t.Step();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Subtracting the first position leaves only the second step, the first one made after aiming.
    const engine::Vector3 move = shown[i]->transform.localPosition - first[i];
    const float heading = std::atan2(move.y, move.x) * engine::kDegreesPerRadian;
    // The half degree keeps the difference away from the wrap point: an error of -0.001 gives
    // 0.499 instead of 359.999.
    EXPECT_NEAR(Wrap(heading - shown[i]->transform.localRotation + 0.5f), 0.5f, 0.01f);
  }
}

TEST(EffectE3Parent, AGroupWithNoFreeParticleShowsNothing) {
  TestRuntime t;
  t.Load([](engine::Scene&) {});
  t.Step();
  const engine::Template burst = BurstTemplate(0);
  SceneObject& root = t.Scene().Copy(burst);
  EXPECT_TRUE(Shown(root).empty());
  EXPECT_EQ(Particles(root).Get<orchard::EffectE3Parent>()->activeCount, 0);
}

}  // namespace
