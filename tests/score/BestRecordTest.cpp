/*
 * Checks how two best records are ranked and how two saved settings maps are merged. A scene's
 * record is spread over a score key and a guaCount key, which must be compared and replaced as a
 * pair. Mixing the higher score of one side with the higher win count of the other would invent a
 * game nobody played.
 */
#include <gtest/gtest.h>

#include "score/BestRecord.h"

namespace {

using engine::SettingsValues;
using orchard::BestRecord;

TEST(BestRecord, RanksByWinsFirstThenScore) {
  EXPECT_TRUE((BestRecord{2, 10}).RanksAbove({1, 900}));
  EXPECT_TRUE((BestRecord{1, 901}).RanksAbove({1, 900}));
  // Ranking is strict: an equal record does not rank above the one it is compared with.
  EXPECT_FALSE((BestRecord{1, 900}).RanksAbove({1, 900}));
  EXPECT_FALSE((BestRecord{0, 5000}).RanksAbove({1, 0}));
}

// What survives when this run's save meets what another run stored since it started.
TEST(BestRecord, MergeKeepsTheBetterRecordOfEachSceneAndLeavesOtherKeysToTheStore) {
  struct Case {
    const char* name;
    SettingsValues stored, merged, expected;
  } cases[] = {
      {"theirs ranks higher by wins",
       {{"Scene6x1score", 100}, {"Scene6x1guaCount", 2}},
       {{"Scene6x1score", 900}, {"Scene6x1guaCount", 1}},
       {{"Scene6x1score", 100}, {"Scene6x1guaCount", 2}}},
      {"ours ranks higher by score",
       {{"Scene6x1score", 100}, {"Scene6x1guaCount", 1}},
       {{"Scene6x1score", 200}, {"Scene6x1guaCount", 1}},
       {{"Scene6x1score", 200}, {"Scene6x1guaCount", 1}}},
      {"their record of a scene we never saved stays",
       {{"Scene2x1score", 50}, {"Scene2x1guaCount", 0}},
       {{"Scene2x1score", 50}, {"Scene2x1guaCount", 0}, {"Scene6x2score", 8}, {"Scene6x2guaCount", 0}},
       {{"Scene2x1score", 50}, {"Scene2x1guaCount", 0}, {"Scene6x2score", 8}, {"Scene6x2guaCount", 0}}},
      {"a stored score without its win count counts no wins",
       {{"Scene6x1score", 300}},
       {{"Scene6x1score", 200}, {"Scene6x1guaCount", 0}},
       {{"Scene6x1score", 300}, {"Scene6x1guaCount", 0}}},
      {"other keys keep the value laid over them",
       {{"muted", 0}, {"Scene6x1score", 5}, {"Scene6x1guaCount", 0}},
       {{"muted", 1}, {"Scene6x1score", 5}, {"Scene6x1guaCount", 0}},
       {{"muted", 1}, {"Scene6x1score", 5}, {"Scene6x1guaCount", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // KeepBetterRecords changes its second argument in place, and the case itself is const, so it
    // works on a copy.
    SettingsValues merged = c.merged;
    // In the case without a stored win count, 300 with 0 wins beats 200 with 0 wins, and the
    // merged map still ends up with an explicit count of 0.
    orchard::KeepBetterRecords(c.stored, merged);
    EXPECT_EQ(merged, c.expected);
  }
}

}  // namespace
