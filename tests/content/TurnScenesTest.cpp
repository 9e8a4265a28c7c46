// The real turn-board scenes: built from their content, filled, swiped by a finger.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "tests/support/TestRuntime.h"
#include "turn/GoManager6x1.h"
#include "turn/GoManager6x2.h"

namespace {

// Takes the manager type as a parameter so that both boards go through the same steps. A failed
// ASSERT leaves only this function, so the other board is still played.
template <class Manager>
void PlayAFewFrames(const char* sceneName, const std::string& fruitFolder) {
  SCOPED_TRACE(sceneName);
  testing_support::TestRuntime t;
  engine::Rng().Seed(11);
  orchard::content::RegisterContent(t.runtime);
  ASSERT_TRUE(t.runtime.Start(sceneName));
  engine::Scene& scene = t.Scene();
  Manager* manager = scene.FindBehaviour<Manager>();
  ASSERT_NE(manager, nullptr);

  // The fruit checks below need a filled board, so frames run until both maps agree and the centre
  // cell is occupied, within a limit of 200.
  t.StepUntil([&] { return manager->map == manager->mapCopy && manager->map[2][2]; }, 200);
  const engine::SceneObject* camera = scene.FindByPathSuffix("Main Camera");
  ASSERT_NE(camera, nullptr);
  const auto* view = camera->Get<engine::Camera>();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      engine::SceneObject* tile = manager->map[c][r];
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->Parent(), &manager->Owner());
      const auto* fruit = tile->Child("Shadow/Fruit")->Get<engine::SpriteRenderer>();
      // Cuts the name at its first "(": a tile called "4(Clone)" would need the picture
      // fruitFolder + "4". A name without one is used whole.
      EXPECT_EQ(fruit->picture, fruitFolder + tile->Name().substr(0, tile->Name().find('(')));
      EXPECT_FLOAT_EQ(fruit->Owner().WorldRotation(), 0) << "the halo spins, the fruit stays upright";
      // Every cell is on screen, below the score display at the top.
      const engine::Vector2 at = view->WorldToScreen(tile->WorldPosition(), t.runtime.ScreenSize());
      EXPECT_GT(at.x, 100);
      EXPECT_LT(at.x, 980);
      EXPECT_GT(at.y, 200);
      EXPECT_LT(at.y, 1440);
    }
  EXPECT_NE(manager->map[0][0]->Child(0)->transform.localRotation, 0) << "the halo spins";

  // A finger swipes up across the board: the left block of the top two rows turns.
  engine::SceneObject* lowLeftOfBlock = manager->map[0][1];
  t.Down(540, 800);
  t.Step();
  t.Drag(540, 1000);
  t.Step();
  t.Up(540, 1000);
  t.Step();
  // The map already holds the new arrangement while the move is still running, so positions are
  // compared only once the manager is idle.
  EXPECT_EQ(manager->map[1][1], lowLeftOfBlock);
  EXPECT_GT(manager->isMove, 0);
  t.StepUntil([&] { return manager->IsIdle(); }, 600);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(manager->map[c][r]->WorldPosition(), (engine::Vector3{float(c), float(r), 0}));
}

TEST(TurnScenes, BothBoardsFillTurnOnASwipeAndShowTheirOwnSkin) {
  PlayAFewFrames<orchard::GoManager6x1>("Scene6x1", "fruits/Scene6/");
  PlayAFewFrames<orchard::GoManager6x2>("Scene6x2", "fruits/Scene6/6x2/");
}

}  // namespace
