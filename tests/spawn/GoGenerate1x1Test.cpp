/*
 * Spawns fruits and bursts through GoGenerate1x1 on a bare board and checks the skin, values,
 * columns, timing and pooling. The scene's name decides the skin during the start step, so Board
 * loads its scene under a chosen name and steps once before a test uses the factory. Template
 * copies carry their path as a tag, which shows the skin they came from, while the value is read
 * from the object's name. Switching a fruit off returns it to its pool, and the board's child
 * count then shows whether later requests reuse it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Random.h"
#include "engine/Runtime.h"
#include "spawn/GoGenerate1x1.h"
#include "spawn/ValueLadder.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::SceneObject;
using orchard::GoGenerate1x1;
using testing_support::TestRuntime;

// Fruit templates of every drop skin; each copy carries its template path as its tag, so a
// test can tell which skin it came from. Plus a bare burst template.
void RegisterFixtureTemplates(engine::TemplateStore& store) {
  // Doubling from 1 to 4096 gives thirteen values, so the three skins register 39 fruit templates.
  for (const char* skin : {"Scene1", "Scene2", "Scene3"})
    for (int value = 1; value <= 4096; value *= 2) {
      const std::string path = orchard::TemplatePath(skin, value);
      store.Register(path, [path](SceneObject& root) { root.tag = path; });
    }
  store.Register("Effect/Effect1", [](SceneObject& root) { root.tag = "burst"; });
}

struct Board {
  TestRuntime t;
  GoGenerate1x1* gog = nullptr;
  SceneObject* board = nullptr;

  explicit Board(const std::string& sceneName = "Scene2x1") {
    RegisterFixtureTemplates(t.runtime.Templates());
    t.Load(
        [this](engine::Scene& s) {
          board = &s.CreateObject("Board");
          gog = &board->Add<GoGenerate1x1>();
        },
        sceneName);
    t.Step();  // the start step sets the skin
  }

  // Freed fruits stay children of the board, so the active flag is what separates a fruit in play
  // from one waiting in its pool.
  std::vector<SceneObject*> ActiveFruits() const {
    std::vector<SceneObject*> found;
    for (std::size_t i = 0; i < board->ChildCount(); ++i)
      if (board->Child(i)->IsActive()) found.push_back(board->Child(i));
    return found;
  }

  // Spawns one fruit with `spawn`, reads it and returns it to its pool.
  SceneObject& SpawnAndFree(void (GoGenerate1x1::*spawn)()) {
    (gog->*spawn)();
    // The board must have no other active fruit, or index 0 could be an older one. If nothing was
    // spawned, at() throws and the test fails instead of reading past the end.
    SceneObject& fruit = *ActiveFruits().at(0);
    // The object stays under the board when switched off, so the returned reference remains usable
    // until the board is destroyed.
    fruit.SwitchOff();
    return fruit;
  }
};

TEST(GoGenerate1x1, FirstFruitComesHalfASecondAfterStartWithTheSceneSkin) {
  struct Case {
    const char* scene;
    const char* skin;
    int minValue, maxValue;
  };
  const Case cases[] = {
      {"Scene1x1", "Scene1/", 1, 64},      // first drop skin, small values
      {"Scene2x1", "Scene2/", 1, 64},      // the menu's drop board
      {"Scene3x1", "Scene3/", 128, 1024},  // the large-value board
  };
  for (const Case& c : cases)
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.scene) + " seed " + std::to_string(seed));
      // Seeding comes before the board is built so that every draw made by its scene is
      // repeatable. Twelve seeds give each value range several chances to be broken.
      engine::Rng().Seed(seed);
      Board b(c.scene);
      // Board's constructor has already run frame 1, so these 29 steps end with frame 30, one
      // short of the spawn.
      b.t.Step(29);  // the start step ran in frame 1; 0.5 s later is frame 31
      EXPECT_TRUE(b.ActiveFruits().empty());
      b.t.Step();
      const std::vector<SceneObject*> fruits = b.ActiveFruits();
      ASSERT_EQ(fruits.size(), 1u);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test. The slash in the skin text keeps a longer folder name from matching.
      EXPECT_EQ(fruits[0]->tag.rfind(c.skin, 0), 0u) << fruits[0]->tag;
      const int value = orchard::ValueFromName(fruits[0]->Name());
      EXPECT_GE(value, c.minValue);
      EXPECT_LE(value, c.maxValue);
    }
}

TEST(GoGenerate1x1, ASceneOutsideTheSkinTableFindsNoTemplate) {
  Board b("Scene6x1");
  // Forty steps go past frame 31, where the first fruit would have come, so an empty board is not
  // just a matter of waiting too briefly.
  b.t.Step(40);
  EXPECT_EQ(b.board->ChildCount(), 0u);
}

TEST(GoGenerate1x1, DistributionsCoverTheirValuesAndEverySpawnColumn) {
  struct Case {
    const char* name;
    void (GoGenerate1x1::*spawn)();
    std::set<int> values;
  };
  const Case cases[] = {
      {"small", &GoGenerate1x1::GenerateStart, {1, 2, 4, 8, 16, 32, 64}},  // every next fruit
      {"large", &GoGenerate1x1::GenerateStart3x1, {128, 256, 512, 1024}},  // "Scene3x1"'s first
  };
  engine::Rng().Seed(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board per case starts with empty pools. It is not stepped again, so the timed first
    // fruit cannot mix with the ones spawned in the loop.
    Board b("Scene3x1");
    std::set<int> values, columns;
    for (int i = 0; i < 400; ++i) {
      SceneObject& fruit = b.SpawnAndFree(c.spawn);
      values.insert(orchard::ValueFromName(fruit.Name()));
      columns.insert(static_cast<int>(fruit.transform.localPosition.x));
      EXPECT_FLOAT_EQ(fruit.transform.localPosition.y, 9.2f);
    }
    // Equality of the sets checks both directions: every listed value has turned up in the 400
    // draws, and no other value has.
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5}));
  }
}

TEST(GoGenerate1x1, GenerateAnswersTheThirteenRungsOnly) {
  Board b;
  for (int value = 1; value <= 4096; value *= 2) {
    SCOPED_TRACE(value);
    SceneObject* fruit = b.gog->Generate(value);
    ASSERT_NE(fruit, nullptr);
    // The default scene "Scene2x1" uses the skin "Scene2", so a value of 8 must carry the template
    // path for "Scene2" and 8.
    EXPECT_EQ(fruit->tag, orchard::TemplatePath("Scene2", value));
    EXPECT_EQ(fruit->Parent(), b.board);
  }
  const std::size_t made = b.board->ChildCount();
  // 8192 is the next doubling after the last rung. The child count afterwards shows that a refused
  // value leaves no object behind.
  for (int value : {0, 3, 8192}) EXPECT_EQ(b.gog->Generate(value), nullptr) << value;
  EXPECT_EQ(b.board->ChildCount(), made);
}

TEST(GoGenerate1x1, PoolsHandOutDistinctObjectsAndTheEarliestFreeOneFirst) {
  struct Case {
    const char* name;
    SceneObject* (GoGenerate1x1::*create)();
  };
  const Case cases[] = {
      {"fruit", &GoGenerate1x1::Create8},
      {"burst", &GoGenerate1x1::CreateEffect1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    SceneObject* first = (b.gog->*c.create)();
    SceneObject* second = (b.gog->*c.create)();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // The second is freed before the first, yet the first must come back first: the pool searches
    // in order of creation, not of release.
    second->SwitchOff();
    first->SwitchOff();
    EXPECT_EQ((b.gog->*c.create)(), first);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ((b.gog->*c.create)(), second);
    // Four requests have been made, but two were served by freed objects.
    EXPECT_EQ(b.board->ChildCount(), 2u);
  }
}

TEST(GoGenerate1x1, ColorNameIsTheLadderColourAndWhiteOffIt) {
  Board b;
  EXPECT_EQ(b.gog->ColorName(256), engine::Color::FromBytes(128, 128, 128));
  EXPECT_EQ(b.gog->ColorName(1024), engine::Color::FromBytes(255, 253, 106));
  // 4096 can be generated as a fruit but has no colour of its own, so it gets the same white as
  // the invalid value 3.
  for (int value : {3, 4096}) EXPECT_EQ(b.gog->ColorName(value), (engine::Color{1, 1, 1, 1})) << value;
}

}  // namespace
