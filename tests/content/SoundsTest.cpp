#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Sounds.h"

namespace {

using orchard::content::ClickSound;
using orchard::content::GameOverSound;
using orchard::content::MergeSound;
using orchard::content::WinSound;

TEST(Sounds, ClipsAreShortCleanAndBelowClipping) {
  struct Case {
    const char* name;
    const engine::SoundClip& clip;
    double shortest, longest;  // seconds
  };
  const Case cases[] = {
      {"merge", MergeSound(), 0.15, 0.25},    // a quick pop on every merge
      {"gameover", GameOverSound(), 1, 1.5},  // a phrase that plays out while the panel grows
      {"click", ClickSound(), 0.03, 0.05},    // a tick under a finger
      {"win", WinSound(), 0.5, 1},            // a flourish while the win panel spins in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& samples = c.clip.Samples();
    ASSERT_EQ(c.clip.sampleRate, 44100);
    ASSERT_FALSE(samples.empty());
    const double seconds = static_cast<double>(samples.size()) / c.clip.sampleRate;
    EXPECT_GE(seconds, c.shortest);
    EXPECT_LE(seconds, c.longest);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.8f);
    EXPECT_GE(peak, 0.3f);  // still clearly audible
    // Starting or stopping away from zero would be heard as a click.
    EXPECT_NEAR(samples.front(), 0, 0.01);
    EXPECT_NEAR(samples.back(), 0, 0.01);
  }
}

}  // namespace
