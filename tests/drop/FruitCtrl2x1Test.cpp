#include <gtest/gtest.h>

#include "drop/FruitCtrl2x1.h"
#include "effects/Effect1.h"
#include "spawn/ValueLadder.h"
#include "tests/drop/DropBoard.h"

namespace {

using drop_fixture::DropBoard;
using drop_fixture::Options;
using engine::SceneObject;

// Values that never merge with their neighbours in a column: 2, 4, 2, 4 ...
std::vector<int> Alternating(int rows) {
  std::vector<int> values;
  for (int r = 0; r < rows; ++r) values.push_back(r % 2 ? 4 : 2);
  return values;
}

TEST(FruitCtrl2x1, SteersOneColumnUnlessAnEdgeOrATakenCellBlocks) {
  struct Case {
    const char* what;
    int column;
    float y;
    int direction;  // +1 right, -1 left
    int expected;
  };
  const Case cases[] = {
      {"left at the left edge", 0, 9.2f, -1, 0},
      {"right at the right edge", 5, 9.2f, +1, 5},
      {"right into a free column", 2, 9.2f, +1, 3},
      {"left into a free column", 2, 9.2f, -1, 1},
      {"beside the stack's top fruit, in its row", 2, 4.5f, +1, 2},
      {"one row above the stack's top fruit", 2, 5.5f, +1, 3},
      {"from the other side, in the top fruit's row", 4, 4.9f, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DropBoard b;
    b.Stack(3, Alternating(5));  // column 3 topped in row 4
    SceneObject& fruit = b.Spawn(8, c.column, c.y);
    b.t.Step();  // its start step subscribes it; growing in, it does not fall yet
    (c.direction > 0 ? b.fj->MoveRightEvent : b.fj->MoveLeftEvent).Raise();
    EXPECT_EQ(fruit.WorldPosition().x, static_cast<float>(c.expected));
    EXPECT_EQ(fruit.WorldPosition().y, c.y);
  }
}

TEST(FruitCtrl2x1, LandsOnTheStackOrExactlyOnTheFloor) {
  struct Case {
    const char* what;
    int stackHeight;
    float startY;
    bool merged;  // falls at 5 from the first frame, without growing in
    int row;
  };
  const Case cases[] = {
      {"a full fall into an empty column", 0, 9.2f, false, 0},
      {"a full fall onto a stack topped in row 2", 3, 9.2f, false, 3},
      {"a last step that ends below the floor", 0, 0.05f, true, 0},
      {"a last step that ends inside the top fruit", 3, 3.05f, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DropBoard b;
    b.Stack(1, Alternating(c.stackHeight));
    SceneObject& fruit = c.merged ? b.Falling(8, 1, c.startY) : b.Spawn(8, 1, c.startY);
    b.StepUntilLanded(fruit);
    EXPECT_EQ(fruit.WorldPosition().x, 1.0f);
    EXPECT_EQ(fruit.WorldPosition().y, static_cast<float>(c.row));
    EXPECT_EQ(b.At(1, c.row), &fruit);
  }
}

TEST(FruitCtrl2x1, GrowsInBeforeFallingAndTakesSteeringAndFastDropMeanwhile) {
  DropBoard b;
  SceneObject& fruit = b.Spawn(8, 2);
  const engine::Vector3 fullSize = fruit.transform.localScale;
  b.t.Step();
  EXPECT_NEAR(fruit.transform.localScale.x, 0.2f + 0.8f * 7 * b.t.dt, 1e-4f);
  b.fj->MoveRightEvent.Raise();
  b.fj->MoveDropEvent.Raise();

  int growing = 0;
  while (fruit.WorldPosition().y == 9.2f && growing < 200) {
    b.t.Step();
    ++growing;
  }
  EXPECT_GT(growing, 10);
  EXPECT_EQ(fruit.transform.localScale, fullSize);
  EXPECT_EQ(fruit.WorldPosition().x, 3.0f);
  // The fast drop has been raising the speed by 2 a frame all through the grow-in.
  EXPECT_GT(b.Ctrl(fruit).dropSpeed, 1.6f + 2 * (growing - 2));
  // Its first fall step came before that frame's raise.
  EXPECT_NEAR(9.2f - fruit.WorldPosition().y, (b.Ctrl(fruit).dropSpeed - 2) * b.t.dt, 1e-4f);
}

TEST(FruitCtrl2x1, ALandedFruitIgnoresTheStickAndComesBackFromItsPoolAsNew) {
  DropBoard b;
  SceneObject& fruit = b.Falling(8, 2, 0.05f);
  b.t.Step();
  b.Ctrl(fruit).Drop();
  b.StepUntilLanded(fruit);
  b.fj->MoveRightEvent.Raise();
  b.fj->MoveLeftEvent.Raise();
  EXPECT_EQ(fruit.WorldPosition().x, 2.0f);
  // The fast drop's routine lives on the landed fruit until the fruit is switched off.
  b.t.Step(30);
  const std::size_t running = b.t.Scene().Routines().Count();
  b.Ctrl(fruit).SetFalse();
  EXPECT_EQ(b.t.Scene().Routines().Count(), running - 1);
  EXPECT_TRUE(b.Ctrl(fruit).Enabled());
  ASSERT_EQ(b.gog->Generate(8), &fruit);
  EXPECT_EQ(b.Ctrl(fruit).dropSpeed, 1.6f);
  const float x = fruit.WorldPosition().x;
  b.fj->MoveLeftEvent.Raise();  // subscribed again, once
  EXPECT_EQ(fruit.WorldPosition().x, x - 1);
}

TEST(FruitCtrl2x1, ALandingInTheTopTwoRowsStartsTheDangerCountdown) {
  struct Case {
    int row;
    bool danger;
  };
  const Case cases[] = {
      {7, false},  // just under the danger line
      {8, true},   // the lower danger row
      {9, true},   // the top row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    DropBoard b;
    b.Stack(0, Alternating(c.row));
    b.Falling(8, 0, c.row + 0.05f);
    b.t.Step();
    ASSERT_EQ(b.ValueAt(0, c.row), 8);
    EXPECT_EQ(b.mm->isStart, c.danger);
    EXPECT_EQ(b.gom->OverSeconds() > 0, c.danger);
  }
}

// Steps longer than a cell, and steps that end exactly on a cell boundary, still land on
// top of the stack: never inside it, never through it.
TEST(FruitCtrl2x1, AFastFallNeverTunnelsIntoOrThroughTheStack) {
  struct Case {
    const char* what;
    float fps;
    int stackHeight;
    float startY;
    float dropSpeed;
    int row;
  };
  const Case cases[] = {
      {"ten cells in one step over a stack of four", 60, 4, 9.2f, 600, 4},
      {"twenty cells in one step into an empty column", 60, 0, 9.2f, 1200, 0},
      {"three cells a step onto a stack of two", 60, 2, 9.2f, 180, 2},
      {"one whole cell a step, ending on the top fruit's upper edge", 64, 6, 8.0f, 64, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.fps = c.fps;
    DropBoard b(options);
    b.Stack(2, Alternating(c.stackHeight));
    const std::vector<std::vector<int>> before = b.Values();
    SceneObject& fruit = b.Falling(8, 2, c.startY);
    b.Ctrl(fruit).dropSpeed = c.dropSpeed;
    b.StepUntilLanded(fruit);
    EXPECT_EQ(fruit.WorldPosition().y, static_cast<float>(c.row));
    EXPECT_EQ(b.At(2, c.row), &fruit);
    for (int r = 0; r < c.stackHeight; ++r) EXPECT_EQ(b.ValueAt(2, r), before[2][r]) << "row " << r;
  }
}

TEST(FruitCtrl2x1, AFruitStoppedAboveAFullColumnMergesOrEndsTheGame) {
  struct Case {
    const char* what;
    int value;
    bool gameOver;
  };
  const Case cases[] = {
      {"equal to the top fruit: merges down into the column", 4, false},
      {"different from the top fruit: the board has overflowed", 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DropBoard b;
    b.Stack(0, Alternating(10));  // row 9 holds a 4
    const std::vector<std::vector<int>> before = b.Values();
    SceneObject& fruit = b.Falling(c.value, 0, 9.2f);
    b.t.Step();
    EXPECT_EQ(b.score->isSource, c.gameOver);
    if (c.gameOver) {
      EXPECT_TRUE(fruit.IsActive());
      EXPECT_FALSE(b.Ctrl(fruit).Enabled());
      EXPECT_EQ(b.Values(), before);
      EXPECT_TRUE(b.Moving().empty());  // no next fruit
    } else {
      EXPECT_FALSE(fruit.IsActive());
      EXPECT_EQ(b.score->score, 8);
      EXPECT_EQ(b.ValueAt(0, 9), 0);
      SceneObject& merged = *b.Moving().at(0);
      b.StepUntilLanded(merged);
      EXPECT_EQ(b.ValueAt(0, 9), 8);
    }
  }
}

TEST(FruitCtrl2x1, TwoOnTwoMergesIntoAFourThatDropsIntoTheLowerCell) {
  DropBoard b;
  SceneObject& lower = b.Put(2, 1, 0);
  b.Falling(2, 1, 1.05f);
  b.t.Step();

  EXPECT_FALSE(lower.IsActive());
  EXPECT_EQ(b.ValueAt(1, 0), 0);
  EXPECT_EQ(b.ValueAt(1, 1), 0);
  EXPECT_EQ(b.MergeSoundsLastFrame(), 1);
  EXPECT_EQ(b.score->score, 4);
  const std::vector<SceneObject*> bursts = b.ActiveBursts();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->WorldPosition(), (engine::Vector3{1, 0, 0}));
  EXPECT_EQ(bursts[0]->Get<orchard::Effect1>()->Color(), orchard::LadderColor(2));

  const std::vector<SceneObject*> moving = b.Moving();
  ASSERT_EQ(moving.size(), 1u);  // the merged fruit, and no next fruit yet
  SceneObject& four = *moving[0];
  EXPECT_EQ(orchard::FruitCtrl2x1::IntName(four.Name()), 4);
  EXPECT_EQ(four.WorldPosition().x, 1.0f);
  b.StepUntilLanded(four);
  EXPECT_EQ(b.At(1, 0), &four);
  EXPECT_NE(b.NextFruit(), nullptr);
  EXPECT_EQ(b.Moving().size(), 1u);
}

TEST(FruitCtrl2x1, ThreeEqualNeighboursMergeAtOnceAndBothSideColumnsCollapse) {
  DropBoard b;
  b.Stack(1, {4, 2, 16});      // left neighbour in row 1, a 16 above it
  b.Stack(2, {2});             // below
  b.Stack(3, {8, 2, 32, 64});  // right neighbour, two fruits above it
  b.Falling(2, 2, 1.05f);
  b.t.Step();

  EXPECT_EQ(b.MergeSoundsLastFrame(), 3);
  EXPECT_EQ(b.score->score, 16);
  std::vector<engine::Vector3> burstPlaces;
  for (SceneObject* burst : b.ActiveBursts()) burstPlaces.push_back(burst->WorldPosition());
  EXPECT_EQ(burstPlaces, (std::vector<engine::Vector3>{{2, 0, 0}, {1, 1, 0}, {3, 1, 0}}));
  // The grid has collapsed at once; the pictures follow.
  EXPECT_EQ(b.Values()[1], (std::vector<int>{4, 16, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(b.Values()[3], (std::vector<int>{8, 32, 64, 0, 0, 0, 0, 0, 0, 0}));
  SceneObject& sixteen = *b.Moving().at(0);
  EXPECT_EQ(orchard::FruitCtrl2x1::IntName(sixteen.Name()), 16);

  b.StepUntilLanded(sixteen);
  EXPECT_EQ(b.ValueAt(2, 0), 16);  // beside a 4 and an 8: no further merge
  b.t.Step(100);
  EXPECT_EQ(b.At(1, 1)->WorldPosition(), (engine::Vector3{1, 1, 0}));
  EXPECT_EQ(b.At(3, 2)->WorldPosition(), (engine::Vector3{3, 2, 0}));
}

TEST(FruitCtrl2x1, AMergedFruitLandsAndMergesAgainAsAChain) {
  DropBoard b;
  b.Stack(1, {16, 2});  // left neighbour of the landing cell
  b.Stack(2, {4});      // below it, equal to the first merge's result
  b.Falling(2, 2, 1.05f);
  b.t.Step();
  EXPECT_EQ(b.score->score, 4);
  SceneObject& four = *b.Moving().at(0);
  b.t.Step();  // lands at once on the lower 4
  EXPECT_EQ(b.score->score, 4 + 8);
  EXPECT_FALSE(four.IsActive());
  SceneObject& eight = *b.Moving().at(0);
  b.StepUntilLanded(eight);
  EXPECT_EQ(b.Values()[2][0], 8);
  EXPECT_EQ(b.Values()[1][0], 16);
  EXPECT_EQ(b.Values()[1][1], 0);
}

TEST(FruitCtrl2x1, MergesScoreTheProductAndCapTheFruitAtTheWinningValue) {
  struct Case {
    const char* what;
    int col;                               // the landing column
    std::vector<int> left, column, right;  // stacks of the columns beside it and its own, bottom first
    int value;                             // lands on top of its column's stack
    int score, wins, result;               // the fruit that ends up on top of the landing column
  };
  const Case cases[] = {
      {"512 on 512 wins", 1, {}, {512}, {}, 512, 1024, 1, 1024},
      {"512 with two equal neighbours scores 2048 and makes 1024", 1, {2, 512}, {512}, {}, 512, 2048, 1, 1024},
      {"1024 on 1024 does not merge", 1, {}, {1024}, {}, 1024, 0, 0, 1024},
      {"a fruit in row 0 has no neighbour below", 1, {8}, {}, {}, 8, 16, 0, 16},
      {"a fruit in column 0 has no neighbour to its left", 0, {}, {}, {8}, 8, 16, 0, 16},
      {"a fruit in column 5 has no neighbour to its right", 5, {8}, {}, {}, 8, 16, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DropBoard b;
    if (c.col > 0) b.Stack(c.col - 1, c.left);
    b.Stack(c.col, c.column);
    if (c.col < 5) b.Stack(c.col + 1, c.right);
    b.Falling(c.value, c.col, static_cast<float>(c.column.size()) + 0.05f);
    b.StepUntilNextFruit();
    EXPECT_EQ(b.score->score, c.score);
    EXPECT_EQ(b.score->gua, c.wins);
    const std::vector<int> column = b.Values()[static_cast<std::size_t>(c.col)];
    const auto top = std::find(column.begin(), column.end(), 0);
    ASSERT_NE(top, column.begin());
    EXPECT_EQ(*(top - 1), c.result);
    EXPECT_EQ(b.Moving().size(), 1u);  // exactly one next fruit
  }
}

}  // namespace
