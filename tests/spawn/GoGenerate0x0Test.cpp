/*
 * Spawns fruits through GoGenerate0x0 and checks their value, parent, position and reuse. Factory
 * registers a template for each ladder value under one skin and never steps the runtime, so the
 * tests see just the objects they request. Copies become children of the factory's own object,
 * which lets the child count tell a new object from a reused one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "spawn/GoGenerate0x0.h"
#include "spawn/ValueLadder.h"
#include "tests/support/TestRuntime.h"

namespace {

using orchard::GoGenerate0x0;

// A factory on an object away from the origin, with a plain template per ladder value
// under the skin "Skin".
struct Factory {
  testing_support::TestRuntime t;
  GoGenerate0x0* gog = nullptr;

  // The templates build nothing because a fruit's value is read from its name. The seed makes the
  // random spawn columns repeatable.
  Factory() {
    engine::Rng().Seed(4);
    for (int value : orchard::kLadder)
      t.runtime.Templates().Register(orchard::TemplatePath("Skin", value), [](auto&) {});
    t.Load([this](engine::Scene& s) {
      engine::SceneObject& board = s.CreateObject("Board");
      // An offset parent separates local from world coordinates: the expected spawn height of 8.2
      // is local and does not include the board's 20.
      board.transform.localPosition = {10, 20, 0};
      gog = &board.Add<GoGenerate0x0>();
      gog->goPath = "Skin";
    });
  }
  std::size_t Made() const { return gog->Owner().ChildCount(); }
};

TEST(GoGenerate0x0, GenerateMakesNothingForValuesOffTheLadder) {
  Factory f;
  // 4096 is a power of two like the ladder values, yet this factory must refuse it as it does 3.
  for (int value : {0, 3, -2, 4096}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(f.gog->Generate(value), nullptr);
  }
  EXPECT_EQ(f.Made(), 0u);
}

TEST(GoGenerate0x0, EveryLadderValueIsMadeFromItsTemplateAtTheSpawnPosition) {
  Factory f;
  for (int value : orchard::kLadder) {
    SCOPED_TRACE(value);
    engine::SceneObject* fruit = f.gog->Generate(value);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(orchard::ValueFromName(fruit->Name()), value);
    EXPECT_EQ(fruit->Parent(), &f.gog->Owner());
    EXPECT_TRUE(fruit->IsActive());
    const engine::Vector3 at = fruit->transform.localPosition;
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x, 4);
    // Comparing with the floor requires a whole column, so x is one of 0, 1, 2, 3 or 4.
    EXPECT_EQ(at.x, std::floor(at.x));
    EXPECT_FLOAT_EQ(at.y, 8.2f);
    EXPECT_EQ(at.z, 0);
  }
}

TEST(GoGenerate0x0, PoolHandsOutItsEarliestFreeObjectAndGrowsOnlyWhenNoneIsFree) {
  Factory f;
  engine::SceneObject* first = f.gog->Create8();
  engine::SceneObject* second = f.gog->Create8();
  EXPECT_NE(first, second) << "the first is already switched on when the second searches";
  EXPECT_EQ(f.Made(), 2u);

  // Freed in reverse order, so a pool that handed out the most recently freed object would also
  // return the first; the next two calls together pin down the order and the reuse.
  second->SwitchOff();
  first->SwitchOff();
  EXPECT_EQ(f.gog->Create8(), first);
  EXPECT_EQ(f.gog->Create8(), second);
  EXPECT_EQ(first->Name(), "8(Clone)") << "a reused fruit keeps its value";
  EXPECT_EQ(f.Made(), 2u);
  EXPECT_NE(f.gog->Create16(), nullptr) << "each value has its own pool";
  EXPECT_EQ(f.Made(), 3u);
}

TEST(GoGenerate0x0, MissingTemplateYieldsNothing) {
  Factory f;
  // The skin is changed after the templates were registered, so the lookup fails and no empty
  // object may be left under the board.
  f.gog->goPath = "NoSuchSkin";
  EXPECT_EQ(f.gog->Create2(), nullptr);
  EXPECT_EQ(f.gog->CreateEffect1(), nullptr);
  EXPECT_EQ(f.Made(), 0u);
}

TEST(GoGenerate0x0, ColorNameIsTheLadderColourAndWhiteOffIt) {
  Factory f;
  EXPECT_EQ(f.gog->ColorName(256), engine::Color::FromBytes(128, 128, 128));
  EXPECT_EQ(f.gog->ColorName(3), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
