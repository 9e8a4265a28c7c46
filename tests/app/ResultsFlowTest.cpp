#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

using testing_support::RunOrchard;
using testing_support::TempDir;

// A whole game on the drop board, left to itself: fruits stack up until the danger
// countdown ends it, the results scene shows it and the best record reaches the disk.
TEST(ResultsFlow, AnUnattendedDropGameEndsOnTheResultsSceneWithItsBestStored) {
  const std::string data = testing_support::TempDirectory("results-flow");
  const auto r = RunOrchard(
      {"--headless", "--scene", "Scene2x1", "--frames", "30000", "--seed", "5", "--trace", "-", "--data-dir", data});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto frames = r.Frames();
  auto results =
      std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f["scene"] == "Scene10000x2x1"; });
  ASSERT_NE(results, frames.end()) << "the game never ended";
  const auto& last = *(results - 1);
  EXPECT_EQ(last["loads"], nlohmann::json::array({"Scene10000x2x1"}));
  EXPECT_TRUE(last["gameOverPanel"].get<bool>());

  const auto& record = (*results)["record"];
  EXPECT_EQ(record["sceneName"], "Scene2x1");
  EXPECT_EQ(record["score"], last["score"]);
  EXPECT_EQ(record["guaCount"], last["wins"]);

  std::ifstream file(data + "/settings.json");
  ASSERT_TRUE(file) << "no settings.json in " << data;
  const auto stored = nlohmann::json::parse(file);
  EXPECT_EQ(stored["Scene2x1score"], record["score"]);
  EXPECT_EQ(stored["Scene2x1guaCount"], record["guaCount"]);

  // Half a second later the played scene's panel shows the score as its own first best.
  bool shown = false;
  for (auto f = results; f != frames.end() && !shown; ++f)
    for (const auto& [path, text] : (*f)["texts"].get<std::vector<std::pair<std::string, std::string>>>())
      shown = shown || (path.find("Settlement/Score/Scene2x1/Best") != std::string::npos &&
                        text == std::to_string(record["score"].get<int>()));
  EXPECT_TRUE(shown);
  std::filesystem::remove_all(data);
}

// The drop game of seed 5 with a fast drop every third frame: its game over loads the
// results in frame 1668, which opens them in frame 1669; then `leaving`.
std::string QuickGameOverThen(const std::string& leaving) {
  std::string script;
  for (int frame = 5; frame < 1669; frame += 3) script += "at " + std::to_string(frame) + " key Down\n";
  return script + leaving;
}

// The results store the record as they open, and only then does the game's journal go:
// whatever ends the results at once, or the run, the record is there, and a run stopped
// before the journal went resumes into the results and stores it.
TEST(ResultsFlow, LeavingTheResultsAtOnceOrStoppingThereStillStoresTheRecord) {
  struct Case {
    const char* way;
    const char* leaving;  // the script's last lines
    int frames;
  } cases[] = {
      {"Home on the first frame its tap can reach", "at 1670 click Settlement/Button\n", 1700},
      {"Play again on that frame", "at 1670 click Settlement/Button1\n", 1700},
      {"Escape on the first frame", "at 1669 key Escape\n", 1700},
      {"the run stopping as the results open", "", 1669},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TempDir dir("leave-results");
    const auto r =
        RunOrchard({"--headless", "--scene", "Scene2x1", "--seed", "5", "--frames", std::to_string(c.frames), "--input",
                    "-", "--journal", (dir.path / "journal").string(), "--trace", "-", "--data-dir", dir.path.string()},
                   QuickGameOverThen(c.leaving));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frames = r.Frames();
    const nlohmann::json& over = frames.at(1668);
    ASSERT_EQ(over["loads"], nlohmann::json::array({"Scene10000x2x1"}));
    const auto stored = nlohmann::json::parse(dir.Read());
    EXPECT_EQ(stored["Scene2x1score"], over["score"]);
    EXPECT_EQ(stored["Scene2x1guaCount"], over["wins"]);
    // The finished game is never resumed; after Play again the journal is the next game's.
    EXPECT_EQ(dir.Read("journal").find(" seed 5 "), std::string::npos);
  }

  // Stopped one frame before: the journal holds the game, whose resume ends in the results.
  TempDir dir("stopped-before-results");
  const std::vector<std::string> run = {"--headless",
                                        "--scene",
                                        "Scene2x1",
                                        "--seed",
                                        "5",
                                        "--input",
                                        "-",
                                        "--journal",
                                        (dir.path / "journal").string(),
                                        "--data-dir",
                                        dir.path.string()};
  std::vector<std::string> stopped = run, resumed = run;
  stopped.insert(stopped.end(), {"--frames", "1668"});
  resumed.insert(resumed.end(), {"--frames", "1669", "--trace", "-"});
  ASSERT_EQ(RunOrchard(stopped, QuickGameOverThen("")).status, 0);
  EXPECT_EQ(dir.Read().find("Scene2x1score"), std::string::npos);
  const auto r = RunOrchard(resumed, QuickGameOverThen(""));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.Frames().size(), 1u);
  EXPECT_EQ(r.Frames()[0]["loads"], nlohmann::json::array({"Scene10000x2x1"}));
  EXPECT_EQ(nlohmann::json::parse(dir.Read())["Scene2x1score"], r.Frames()[0]["score"]);
  EXPECT_EQ(dir.Names().count("journal"), 0u);
}

// Killed at any instant from the journal's last write before the game over until the run
// ends, the game loses no record: killed before the results open, it resumes into them
// (a start at the menu, so only the journal can bring the game back); killed after, the
// record was stored as they opened.
TEST(ResultsFlow, AKillAroundTheGameOverLosesNoRecord) {
  TempDir dir("kill-results");
  dir.Write(QuickGameOverThen(""), "script");
  const auto game = [&](const TempDir& run, const char* scene) {
    return std::vector<std::string>{"--headless",
                                    "--scene",
                                    scene,
                                    "--seed",
                                    "5",
                                    "--frames",
                                    "1700",
                                    "--input",
                                    (dir.path / "script").string(),
                                    "--journal",
                                    (run.path / "journal").string(),
                                    "--data-dir",
                                    run.path.string()};
  };
  TempDir whole("whole");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunOrchard(game(whole, "Scene2x1")).status, 0);
  // The frames from 1620 to the end take about this long; kills are drawn over a little more.
  const auto span = (std::chrono::steady_clock::now() - started) * 100 / 1700;
  const auto record = nlohmann::json::parse(whole.Read())["Scene2x1score"];
  ASSERT_TRUE(record.is_number());

  std::mt19937 random(std::random_device{}());
  int killedBeforeTheEnd = 0;
  // A kill drawn from a span measured on another run can come after the end on a machine
  // whose load changed: each one that does halves the span the next ones are drawn from.
  double narrowed = 1;
  for (int attempt = 0; attempt < 8 || (killedBeforeTheEnd == 0 && attempt < 40); ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    TempDir run("killed");
    {
      testing_support::GameProcess killed(testing_support::GameSetup(game(run, "Scene2x1")));
      // The last flush before the game over (frame 1668) marks frame 1620; the run ends at 1700.
      while (!killed.Ended() && run.Read("journal").find("# played 1620\n") == std::string::npos) {
      }
      std::this_thread::sleep_for(span * narrowed * std::uniform_real_distribution<double>(0, 1)(random));
      killed.Kill();
      const bool beforeTheEnd = killed.Wait() != 0;
      killedBeforeTheEnd += beforeTheEnd;
      if (!beforeTheEnd) narrowed /= 2;
    }
    ASSERT_EQ(RunOrchard(game(run, "Scene0x0")).status, 0);
    EXPECT_EQ(nlohmann::json::parse(run.Read())["Scene2x1score"], record);
  }
  EXPECT_GT(killedBeforeTheEnd, 0);
}

}  // namespace
