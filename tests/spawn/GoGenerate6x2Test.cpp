/*
 * Checks, on a board with the second rule set, that the spawner uses its own resource path and
 * that a merge result carries this skin's shadow component on its first child.
 */
#include <gtest/gtest.h>

#include "spawn/GoGenerate6x2.h"
#include "tests/turn/TurnBoardFixture.h"

namespace {

TEST(GoGenerate6x2, MakesTilesFromItsOwnSkin) {
  turn_fixture::TurnBoard<orchard::SecondBoardRules> b;
  b.RunInitialFill();
  EXPECT_EQ(b.spawner->goPath, "Scene6/6x2");
  engine::SceneObject* merged = b.spawner->GenerateNew6x2(512, 1, 0);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Name(), "512(Clone)");
  EXPECT_NE(merged->Child(0)->Get<orchard::FruitCtrlShadow6x2>(), nullptr);
  EXPECT_EQ(merged->WorldPosition(), (engine::Vector3{1, 0, 0}));
}

}  // namespace
