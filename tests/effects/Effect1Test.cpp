/*
 * Follows one burst from the moment it is copied into a scene until it switches itself off,
 * checking the sizes of its two sprites, the reset that makes it reusable, and how a colour
 * reaches its parts. The tests share a fixture that loads an empty scene, steps once and then
 * copies the burst, which starts playing at once.
 */
#include <gtest/gtest.h>

#include "effects/Effect1.h"
#include "engine/Random.h"
#include "tests/effects/Burst.h"
#include "tests/support/TestRuntime.h"

namespace {

using burst_fixture::BurstTemplate;
using burst_fixture::Particles;
using engine::SceneObject;
using testing_support::TestRuntime;

struct Shown {
  TestRuntime t;
  engine::Template burst = BurstTemplate();
  SceneObject* root = nullptr;

  Shown() {
    t.Load([](engine::Scene&) {});
    t.Step();  // bursts are shown inside a frame, where the frame time is known
    root = &t.Scene().Copy(burst);
  }
  orchard::Effect1& Effect() const { return *root->Get<orchard::Effect1>(); }
  engine::Vector3 Scale(const char* child) const { return root->Child(child)->transform.localScale; }
};

TEST(Effect1, SwellsForAQuarterSecondHoldsAQuarterSecondThenFreesItself) {
  for (std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    // The seed has to be set before the fixture is built, because the burst begins inside the
    // fixture's constructor.
    engine::Rng().Seed(seed);
    Shown s;
    const int frames = s.t.StepUntil([&] { return !s.root->IsActive(); }, 120);
    // The tolerance is two and a half frames either way; at 60 frames a second that accepts 28 to
    // 32 frames.
    EXPECT_NEAR(frames * s.t.dt, 0.5, 2.5 * s.t.dt);
    for (std::size_t i = 0; i < Particles(*s.root).ChildCount(); ++i) {
      const SceneObject& particle = *Particles(*s.root).Child(i);
      EXPECT_FALSE(particle.IsOwnActive());
      EXPECT_EQ(particle.transform.localScale, (engine::Vector3{1, 1, 1}));
    }
    // Reset for the next showing.
    EXPECT_EQ(s.Scale("E1"), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(s.Scale("E2"), (engine::Vector3{0.3f, 0.3f, 1}));
  }
}

TEST(Effect1, EachShowingSwellsFromTheRestSizes) {
  Shown s;
  s.t.Step(20);  // past the swelling, into the hold
  const float e1 = s.Scale("E1").x, e2 = s.Scale("E2").x;
  // The lower bounds fit growth of 2 per second for E1 and 3 for E2 over a quarter second: 1 + 2 *
  // 0.25 = 1.5 and 0.3 + 3 * 0.25 = 1.05. The upper ones use 2.5 and 4, and allow one extra frame.
  EXPECT_GE(e1, 1.5f - 0.01f);
  EXPECT_LE(e1, 1 + 2.5f * (0.25f + s.t.dt));
  EXPECT_GE(e2, 1.05f - 0.01f);
  EXPECT_LE(e2, 0.3f + 4 * (0.25f + s.t.dt));
  EXPECT_EQ(s.Scale("E1").z, 1.0f);

  s.t.StepUntil([&] { return !s.root->IsActive(); }, 120);
  s.root->SwitchOn();  // handed out again by its pool
  const float firstStep = 2.5f * s.t.dt;
  // Switching on already makes the first growth step, so the limit is one step above rest; a size
  // left over from the last showing would be near 1.5 and fail.
  EXPECT_LE(s.Scale("E1").x, 1 + firstStep);
  EXPECT_LE(s.Scale("E2").x, 0.3f + 2 * firstStep);
}

TEST(Effect1, ColourTintsBothSpritesAtOnceAndTheParticlesAFrameLater) {
  Shown s;
  const engine::Color plum = engine::Color::FromBytes(188, 107, 248);
  s.Effect().SetColor(plum);
  EXPECT_EQ(s.Effect().Color(), plum);
  EXPECT_EQ(s.root->Child("E1")->Get<engine::SpriteRenderer>()->color, plum);
  EXPECT_EQ(s.root->Child("E2")->Get<engine::SpriteRenderer>()->color, plum);
  SceneObject& particle = *Particles(*s.root).Child(0);
  auto* picture = particle.Child("E3")->Get<engine::SpriteRenderer>();
  EXPECT_NE(picture->color, plum);
  s.t.Step();
  EXPECT_EQ(picture->color, plum);
}

}  // namespace
