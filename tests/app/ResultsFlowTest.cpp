#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunOrchard.h"

namespace {

using testing_support::RunOrchard;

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

}  // namespace
