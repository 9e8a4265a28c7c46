/*
 * Plays Scene6x1 until its board is filled, changes two cells by hand and checks how the next
 * traced frame shows them. A cell is its piece's value, negative when the piece is switched off
 * and 0 when there is none. A scene without this board must leave the turn part out.
 */
#include <gtest/gtest.h>

#include "app/Trace.h"
#include "content/Content.h"
#include "engine/Random.h"
#include "spawn/ValueLadder.h"
#include "tests/support/TestRuntime.h"
#include "turn/GoManager6x1.h"

namespace {

TEST(TraceTurn, GridsAreColumnsOfRowsWithEmptyAndSwitchedOffCellsMarked) {
  testing_support::TestRuntime t;
  engine::Rng().Seed(2);
  orchard::content::RegisterContent(t.runtime);
  ASSERT_TRUE(t.runtime.Start("Scene6x1"));
  auto* manager = t.Scene().FindBehaviour<orchard::GoManager6x1>();
  t.StepUntil([&] { return manager->map[2][2] && manager->mapCopy == manager->map; }, 200);

  const int value = orchard::ValueFromName(manager->map[2][0]->Name());
  const int leftValue = orchard::ValueFromName(manager->map[0][1]->Name());
  // Traced once before the changes too: a trace that kept the grids as last written shows them.
  EXPECT_EQ(orchard::app::TraceFrame(t.runtime)["turn"]["map"][2][0], value);
  manager->map[2][0]->SwitchOff();
  manager->map[0][1] = nullptr;
  const nlohmann::json frame = orchard::app::TraceFrame(t.runtime);
  const nlohmann::json& turn = frame.at("turn");
  EXPECT_EQ(turn["map"][2][0], -value);
  EXPECT_EQ(turn["map"][0][1], 0);
  EXPECT_EQ(turn["map"][1][2], orchard::ValueFromName(manager->map[1][2]->Name()));
  // The two grids hold pointers to the same pieces. Clearing map[0][1] leaves the copy's pointer
  // in place, while switching off the piece at [2][0] shows in both.
  EXPECT_EQ(turn["mapCopy"][0][1], leftValue);
  EXPECT_EQ(turn["mapCopy"][2][0], -value);
  EXPECT_EQ(turn["isMove"], 0);
  EXPECT_EQ(turn["isMerge"], 0);

  ASSERT_TRUE(t.runtime.Start("Scene0x0"));
  EXPECT_FALSE(orchard::app::TraceFrame(t.runtime).contains("turn"));
}

}  // namespace
