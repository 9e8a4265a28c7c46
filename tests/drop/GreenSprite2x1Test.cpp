/*
 * Takes a warning mark through rest, danger and rest again, to pin how its scale and colour move
 * together. The scene has a manager on the root object and the mark two levels below it; one step
 * lets the mark register, and the manager's start and end calls then turn the pulsing on and off.
 * Each case builds its own runtime, so nothing carries over from one resting size to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "drop/GreenSprite2x1.h"
#include "drop/MapManager2x1.h"
#include "engine/Sprite.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::GreenSprite2x1;
using orchard::MapManager2x1;
using testing_support::TestRuntime;

const engine::Color kRest{1, 1, 1, 1};
const engine::Color kWarning = engine::Color::FromBytes(248, 169, 184);

TEST(GreenSprite2x1, RegistersAtRestThenPulsesAndFlashesWhileTheDangerLasts) {
  struct Case {
    const char* what;
    float restScale;
    bool flashes;
  };
  const Case cases[] = {
      {"resting below 0.2: the warning colour comes and goes", 0.16f, true},
      {"resting at 0.2 or more: the warning colour stays", 0.22f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRuntime t;
    MapManager2x1* mm = nullptr;
    SceneObject* mark = nullptr;
    t.Load([&](engine::Scene& s) {
      SceneObject& line = s.CreateObject("DangerLine");
      mm = &line.Add<MapManager2x1>();
      mark = &line.AddChild("Holder").AddChild("Warning");  // found through the root, at any depth
      mark->transform.localScale = {c.restScale, c.restScale, 1};
      mark->Add<engine::SpriteRenderer>().color = kRest;
      mark->Add<GreenSprite2x1>();
    });
    t.Step();
    auto* sprite = mark->Get<GreenSprite2x1>();
    auto* picture = mark->Get<engine::SpriteRenderer>();
    ASSERT_EQ(mm->gsList, std::vector<GreenSprite2x1*>{sprite});
    EXPECT_FALSE(sprite->Enabled());

    mm->OverStart();
    EXPECT_TRUE(mm->isStart);
    float low = 1, high = 0;
    int turns = 0;
    bool growing = true;
    bool sawRestColour = false;
    for (int frame = 0; frame < 240; ++frame) {
      const float before = mark->transform.localScale.x;
      t.Step();
      const float after = mark->transform.localScale.x;
      // The colour follows the scale the frame began with, not the one it ends with: a frame that
      // grows the mark from 0.199 to 0.202 still shows the resting colour, and the next one shows
      // the warning.
      EXPECT_EQ(picture->color, before < 0.2f ? kRest : kWarning) << "frame " << frame;
      sawRestColour = sawRestColour || picture->color == kRest;
      // A frame that leaves the scale unchanged is not a turn, so a pause at either end of the
      // pulse cannot inflate the count.
      if ((after > before) != growing && after != before) {
        growing = !growing;
        ++turns;
      }
      low = std::min(low, after);
      high = std::max(high, after);
    }
    EXPECT_GE(turns, 3);
    EXPECT_GT(high, 0.25f);
    EXPECT_LE(high, 0.26f);
    EXPECT_LT(low, c.restScale + 0.011f);
    EXPECT_EQ(sawRestColour, c.flashes);

    mm->OverEnd();
    EXPECT_FALSE(mm->isStart);
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_EQ(mark->transform.localScale, (engine::Vector3{c.restScale, c.restScale, 1}));
    EXPECT_EQ(picture->color, kRest);
  }
}

}  // namespace
