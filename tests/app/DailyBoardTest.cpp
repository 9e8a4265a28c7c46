// The daily boards: a day's seed and number, the days --daily takes, and a daily played headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/DailyBoard.h"
#include "app/GameHost.h"
#include "score/GameStatistics.h"
#include "tests/support/RunOrchard.h"

namespace {

using orchard::app::CivilDate;

// The same table as the browser's (web/test/page.test.mjs): the seeds are FNV-1a-64 of
// "YYYY-MM-DD/SCENE", worked out apart from the game.
struct DailyCase {
  const char* day;
  const char* scene;
  std::uint64_t seed;
  // Counts from 1 on 2027-01-01. For 2028-02-29 that is 365 days of 2027, 31 of January and 29 of
  // February: 425.
  long number;
};
const DailyCase kDailies[] = {
    {"2027-01-01", "Scene6x1", 6845307057938450332ull, 1},
    {"2027-01-05", "Scene6x1", 14102280252462742904ull, 5},
    {"2027-01-05", "Scene2x1", 16706112903386746996ull, 5},
    {"2027-01-05", "Scene6x2", 14102283550997627537ull, 5},
    {"2028-02-29", "Scene6x2", 14640592863052820957ull, 425},
    {"2099-12-31", "Scene2x1", 16961243224865307170ull, 26663},
};

TEST(DailyBoard, ADaysSeedIsTheHashOfItsDateAndSceneAndItsNumberCountsFromTheFirstDay) {
  for (const DailyCase& c : kDailies) {
    SCOPED_TRACE(std::string(c.day) + "/" + c.scene);
    const std::optional<CivilDate> date = orchard::app::ReadDailyDate(c.day);
    // The checks below dereference the date, so an unread one has to end the test.
    ASSERT_TRUE(date);
    EXPECT_EQ(orchard::app::DateText(*date), c.day);
    EXPECT_EQ(orchard::app::DailySeed(*date, c.scene), c.seed);
    EXPECT_EQ(orchard::app::DailyNumber(*date), c.number);
    // Going to a day count and back must give the same date, the leap day of 2028 included.
    EXPECT_EQ(orchard::app::DateOfDay(orchard::app::DaysSinceEpoch(*date)), *date);
  }
}

TEST(DailyBoard, OnlyWholeDaysFromTheFirstDailyOnAreDays) {
  // Besides days before the first daily and days no calendar has, the list holds malformed texts.
  // "2027-01-5 ", "+027-01-05" and "2027-01-0x" are ten characters long like a proper date, so a
  // length check alone would let them through.
  for (const char* bad : {"2026-12-31", "2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31",
                          "2027-1-05", "2027-01-5 ", "+027-01-05", "2027/01/05", "", "2027-01-0x"})
    EXPECT_FALSE(orchard::app::ReadDailyDate(bad)) << bad;
  // 2400 divides by 400 and is a leap year; 2100, refused above, divides by 100 only and is not.
  EXPECT_TRUE(orchard::app::ReadDailyDate("2400-02-29"));
}

TEST(DailyBoard, ASeedIsFoundAmongTheLastYearsDailies) {
  // The day after a leap day, so the first lookup has to step back onto 29 February.
  const CivilDate today{2028, 3, 1};
  const auto seedOf = [](CivilDate d, const char* scene) { return orchard::app::DailySeed(d, scene); };
  EXPECT_EQ(orchard::app::DailyOfSeed(seedOf({2028, 2, 29}, "Scene6x2"), "Scene6x2", today), (CivilDate{2028, 2, 29}));
  EXPECT_EQ(orchard::app::DailyOfSeed(seedOf(today, "Scene2x1"), "Scene2x1", today), today);
  // The scene is part of the hashed text, so the same day gives each board a different seed.
  EXPECT_FALSE(orchard::app::DailyOfSeed(seedOf({2028, 2, 29}, "Scene6x2"), "Scene6x1", today));  // another board's
  EXPECT_FALSE(orchard::app::DailyOfSeed(seedOf({2027, 2, 1}, "Scene6x2"), "Scene6x2", today));   // over a year ago
  EXPECT_FALSE(orchard::app::DailyOfSeed(seedOf({2028, 3, 2}, "Scene6x2"), "Scene6x2", today));   // tomorrow's
  EXPECT_FALSE(orchard::app::DailyOfSeed(7, "Scene6x2", today));
}

// A daily left unfinished and resumed later is still that day's daily.
TEST(DailyBoard, AResumedDailyCountsForItsDay) {
  // The start below is given a journal but no day, so the daily has to be recognised from the seed
  // and scene in the journal's header.
  const CivilDate today = orchard::app::TodayUtc();
  const std::string journal =
      orchard::app::JournalHeaderLine(
          {ORCHARD_VERSION, orchard::app::DailySeed(today, "Scene6x1"), "Scene6x1", 60, 1080, 1920}) +
      "# played 30\n";
  // The daily round runs first on purpose: GameStatistics::daily is static and outlives the host,
  // so the second round also shows that resuming an ordinary game, seed 7, leaves no daily behind.
  for (const bool daily : {true, false}) {
    orchard::app::GameHost host;
    orchard::app::GameStart start;
    start.resume = orchard::app::ParseJournal(
        daily ? journal
              : orchard::app::JournalHeaderLine({ORCHARD_VERSION, 7, "Scene6x1", 60, 1080, 1920}) + "# played 30\n");
    ASSERT_TRUE(host.Start(std::move(start)));
    EXPECT_EQ(orchard::GameStatistics::daily.has_value(), daily);
    // The fallback avoids reading an empty optional; its number is 0, which the ordinary game
    // expects.
    EXPECT_EQ(orchard::GameStatistics::daily.value_or(orchard::DailyGame{}).number,
              daily ? orchard::app::DailyNumber(today) : 0);
  }
}

TEST(DailyBoard, DailyPlaysTheDaysSeedOnItsBoardHeadless) {
  testing_support::TempDir dir("daily");
  const auto daily = testing_support::RunOrchard({"--headless", "--daily", "2027-01-05", "--scene", "Scene6x1",
                                                  "--frames", "60", "--trace", "-", "--record",
                                                  (dir.path / "record").string(), "--data-dir", dir.path.string()});
  ASSERT_EQ(daily.status, 0) << daily.err;
  // The spaces at both ends make the seed and scene match as whole words, not as parts of longer
  // ones.
  EXPECT_NE(dir.Read("record").find(" seed 14102280252462742904 scene Scene6x1 "), std::string::npos);
  // Gives the day's seed by hand, so the two runs should differ in nothing but the badge.
  const auto seeded =
      testing_support::RunOrchard({"--headless", "--seed", "14102280252462742904", "--scene", "Scene6x1", "--frames",
                                   "60", "--trace", "-", "--data-dir", dir.path.string()});
  // The same game, but for the top bar's "Daily #5".
  std::vector<nlohmann::json> dailyFrames = daily.Frames();
  for (nlohmann::json& frame : dailyFrames) {
    // A reference, so erasing the badge edits the frame that is compared afterwards.
    nlohmann::json& texts = frame["texts"];
    // Two strings in braces make a JSON array, here an object's path followed by its text.
    const auto badge =
        std::find(texts.begin(), texts.end(), nlohmann::json{"Canvas/ScoreBoard/Score/Daily", "Daily #5"});
    // Every frame must show the badge, and erasing at end() would be undefined behaviour, so a
    // missing one stops the test.
    ASSERT_NE(badge, texts.end());
    texts.erase(badge);
  }
  EXPECT_EQ(dailyFrames, seeded.Frames());
  const auto otherDay =
      testing_support::RunOrchard({"--headless", "--daily", "2027-01-06", "--scene", "Scene6x1", "--frames", "60",
                                   "--trace", "-", "--data-dir", dir.path.string()});
  EXPECT_NE(daily.out, otherDay.out);
}

}  // namespace
