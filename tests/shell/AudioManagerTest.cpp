/*
 * Plays clips by index on one sound source and reads back which sounds the runtime started in the
 * last frame.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "shell/AudioManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using testing_support::TestRuntime;

TEST(AudioManager, PlaysOverlappingOneShotsByIndexAndIgnoresBadIndices) {
  TestRuntime t;
  const engine::SoundClip merge{"merge", 44100, {0.1f}}, over{"over", 44100, {0.1f}};
  orchard::AudioManager* audio = nullptr;
  t.Load([&](engine::Scene& s) {
    SceneObject& o = s.CreateObject("Audio");
    o.Add<engine::SoundSource>();
    audio = &o.Add<orchard::AudioManager>();
    audio->clips = {&merge, &over};
  });
  t.Step();
  audio->Play(0);
  audio->Play(0);
  audio->Play(1);
  // With two clips, index 2 is the first one past the end and -1 lies before the start; neither
  // may add a sound.
  audio->Play(2);
  audio->Play(-1);
  EXPECT_EQ(t.SoundsLastFrame(), (std::vector<std::string>{"merge", "merge", "over"}));
}

}  // namespace
