// End to end: dailies played headless with --daily on one data directory, as on days in a row.
#include <gtest/gtest.h>

#include <fstream>

#include "app/HostScreens.h"
#include "engine/SettingsFile.h"
#include "score/GameStatistics.h"
#include "tests/support/RunOrchard.h"

namespace {

using orchard::GameStatistics;
using testing_support::RunOrchard;
using testing_support::TempDir;

// A drop board's daily that a fast drop every few frames ends within 4000 frames.
testing_support::RunResult PlayDaily(const TempDir& dir, const char* day) {
  // The script lies in the test's own directory and is written only once, so later days played
  // there are driven by the very same input.
  const std::string script = (dir.path / "drop.txt").string();
  if (!std::filesystem::exists(script)) {
    std::ofstream file(script);
    // Presses fall on frames 5, 8, 11 and so on up to 3998, inside the 4000 frames the run is
    // given.
    for (int frame = 5; frame < 4000; frame += 3) file << "at " << frame << " key Down\n";
  }
  // Settings pass from one call to the next only through the "data" directory, so calls sharing a
  // `dir` act as one player's successive days.
  return RunOrchard({"--headless", "--daily", day, "--scene", "Scene2x1", "--frames", "4000", "--input", script,
                     "--data-dir", (dir.path / "data").string(), "--trace", "-"});
}

// The text of the label at `path` on the frame, or "" when it shows none.
std::string TextAt(const nlohmann::json& frame, const std::string& path) {
  for (const auto& text : frame["texts"])
    if (text[0] == path) return text[1];
  return "";
}

// Reads the file anew on each call, so a test must take its copy before the next run changes it.
engine::SettingsValues Stored(const TempDir& dir) {
  return engine::ParseSettingsText(engine::SettingsFile(dir.path / "data").Read().text.value_or("")).values;
}

TEST(DailyRun, DaysInARowAndAGapMakeTheStreakAndADayPlayedAgainIsPractice) {
  TempDir dir("daily-run");
  // The third of January is left out: days 1 and 2 make a run of two, and day 4 stands alone.
  for (const char* day : {"2027-01-01", "2027-01-02", "2027-01-04"}) ASSERT_EQ(PlayDaily(dir, day).status, 0) << day;
  const engine::SettingsValues first = Stored(dir);
  // Days are numbered from 2027-01-01 as 1, so 2 is the second of January.
  const std::optional<std::int32_t> result = GameStatistics::DailyResult(first, 2, "Scene2x1");
  ASSERT_TRUE(result);
  EXPECT_EQ(GameStatistics::Of(first, "Scene2x1").played, 3);
  EXPECT_EQ(GameStatistics::DailyStreak(first, 4).now, 1);
  EXPECT_EQ(GameStatistics::DailyStreak(first, 4).longest, 2);

  // The clock moved back to a day played: practice, which stores nothing.
  const auto again = PlayDaily(dir, "2027-01-02");
  ASSERT_EQ(again.status, 0);
  // The whole map is compared, so a practice run that touched any entry, not just the score, would
  // fail here.
  EXPECT_EQ(Stored(dir), first);
  const auto frames = again.Frames();
  EXPECT_EQ(TextAt(frames.front(), "Canvas/ScoreBoard/Score/Daily"), "Daily #2");
  ASSERT_EQ(frames.back()["scene"], "Scene10000x2x1");
  EXPECT_EQ(TextAt(frames.back(), "Canvas/Daily"), "Daily #2, practice");
  // Day 3 has no result yet, so it still counts although day 4 was played before it. It closes the
  // gap: days 1 to 4 now make a streak of four.
  const auto ranked = PlayDaily(dir, "2027-01-03");
  ASSERT_EQ(ranked.status, 0);
  EXPECT_EQ(TextAt(ranked.Frames().back(), "Canvas/Daily"), "Daily #3");
  EXPECT_EQ(GameStatistics::DailyStreak(Stored(dir), 4).now, 4);
  // Four ranked games; the practice run in between is not among them.
  EXPECT_EQ(GameStatistics::Of(Stored(dir), "Scene2x1").played, 4);
}

TEST(DailyRun, StatisticsSurviveADamagedSettingsFile) {
  TempDir dir("daily-damaged");
  ASSERT_EQ(PlayDaily(dir, "2027-01-01").status, 0);
  const engine::SettingsValues before = Stored(dir);
  // Spoilt by something else: every entry that reads whole is kept.
  const std::string text = engine::SettingsFile(dir.path / "data").Read().text.value_or("");
  // `substr(1)` drops the old opening brace, so the old entries follow the broken one inside a
  // single object. It needs a text that is not empty, or it throws. The temporary stream closes at
  // the end of the statement, so the file is complete before the next run reads it.
  std::ofstream(dir.path / "data" / "settings.json") << "{\"spoilt\": 12oops, " << text.substr(1);
  const auto r = PlayDaily(dir, "2027-01-02");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("cannot be read fully"), std::string::npos) << r.err;
  const engine::SettingsValues after = Stored(dir);
  // One game from before the damage and one after; settings started afresh would give 1.
  EXPECT_EQ(GameStatistics::Of(after, "Scene2x1").played, 2);
  EXPECT_EQ(GameStatistics::DailyResult(after, 1, "Scene2x1"), GameStatistics::DailyResult(before, 1, "Scene2x1"));
  EXPECT_TRUE(GameStatistics::DailyResult(after, 2, "Scene2x1"));
}

}  // namespace

namespace {

// The menu's Statistics button opens the host's page of what the settings hold.
TEST(DailyRun, TheStatisticsPageShowsEachBoardAndTheStreak) {
  orchard::app::HostScreens screens;
  // The three recent scores average (480 + 454 + 758) / 3 = 564. Days 3 and 4 were played on
  // different boards yet make a streak of two, and the missing day 2 keeps day 1 out of it.
  engine::SettingsValues values{{"Scene2x1played", 3},       {"Scene2x1won", 1},        {"Scene2x1score", 758},
                                {"Scene2x1recent.count", 3}, {"Scene2x1recent.0", 480}, {"Scene2x1recent.1", 454},
                                {"Scene2x1recent.2", 758},   {"daily.3.Scene2x1", 480}, {"daily.4.Scene6x1", 20},
                                {"daily.1.Scene6x2", 7}};
  screens.ShowStatistics(values, 4);
  ASSERT_EQ(screens.Shown(), orchard::app::HostScreens::Page::Statistics);
  engine::Scene& page = *screens.ShownScene();
  // A missing object or one without a text gives an empty string, so the comparison fails instead
  // of a null pointer being followed.
  const auto textAt = [&](const char* path) {
    engine::SceneObject* object = page.FindByPathSuffix(path);
    const auto* text = object ? object->Get<engine::Text>() : nullptr;
    return text ? text->text : std::string();
  };
  EXPECT_EQ(textAt("Streak"), "Daily streak: 2 days, longest 2");
  EXPECT_EQ(textAt("Scene2x1/Numbers"), "3 games, 1 round won, best 758, mean of the last 20: 564");
  // This board has a daily result but no played count or recent scores: the daily entry alone adds
  // no game, and the mean of no scores shows as 0.
  EXPECT_EQ(textAt("Scene6x1/Numbers"), "0 games, 0 rounds won, best 0, mean of the last 20: 0");
  // Bars are numbered from 0, so three recent scores end at Bar2.
  EXPECT_NE(page.FindByPathSuffix("Scene2x1/Chart/Bar2"), nullptr);
  EXPECT_EQ(page.FindByPathSuffix("Scene2x1/Chart/Bar3"), nullptr);
  EXPECT_EQ(screens.PressKey(orchard::app::Key::Escape), orchard::app::HostScreens::Choice::Resume);  // back
}

}  // namespace
