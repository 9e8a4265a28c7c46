/*
 * Runs the orchard executable without a window and checks its behaviour from outside, by exit
 * status, stderr and the JSON trace on stdout. Scripted input goes in as text on standard input,
 * and the trace comes back as one object per frame, counted from 0. Runs get temporary data
 * directories, so stored settings from elsewhere do not reach them. Status is asserted before the
 * frames are read where a failed run would leave nothing to index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/RunOrchard.h"

namespace {

using testing_support::RunOrchard;

TEST(Headless, MenuButtonLoadsItsModeAtTheEndOfTheFrame) {
  const auto r = RunOrchard({"--headless", "--frames", "5", "--seed", "1", "--input", "-", "--trace", "-", "--data-dir",
                             testing_support::TempDirectory("menu")},
                            "at 2 click Menu/Play6x1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto frames = r.Frames();
  ASSERT_EQ(frames.size(), 5u);
  // A load takes effect between frames. Frame 2 still names the menu and lists the load it asked
  // for; frame 3 names the new scene and its own list of loads is empty again.
  EXPECT_EQ(frames[2]["scene"], "Scene0x0");
  EXPECT_EQ(frames[2]["loads"], nlohmann::json::array({"Scene6x1"}));
  EXPECT_EQ(frames[3]["scene"], "Scene6x1");
  EXPECT_EQ(frames[3]["loads"], nlohmann::json::array());
  for (int i = 0; i < 5; ++i) {
    // The time is taken after the frame has run, so frame 0 shows 1/60 and frame 4 shows 5/60.
    EXPECT_EQ(frames[i]["frame"], i);
    EXPECT_NEAR(frames[i]["time"].get<double>(), (i + 1) / 60.0, 1e-6);  // a float frame time summed
  }
}

TEST(Headless, EscapeOnAModeOrResultsSceneShowsItsLoadInTheTraceOfItsFrame) {
  for (const char* scene : {"Scene6x1", "Scene2x1", "Scene10000x2x1"}) {
    SCOPED_TRACE(scene);
    const auto r = RunOrchard({"--headless", "--frames", "4", "--scene", scene, "--input", "-", "--trace", "-",
                               "--data-dir", testing_support::TempDirectory("escape")},
                              "at 2 key Escape\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frames = r.Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1]["loads"], nlohmann::json::array());
    EXPECT_EQ(frames[2]["loads"], nlohmann::json::array({"Scene0x0"}));
    EXPECT_EQ(frames[3]["scene"], "Scene0x0");
  }
}

TEST(Headless, TraceListsTheActiveTextsAndTheSameSeedPlaysTheSameGame) {
  const std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "90",
                                         "--seed",
                                         "9",
                                         "--scene",
                                         "Scene6x1",
                                         "--trace",
                                         "-",
                                         "--data-dir",
                                         testing_support::TempDirectory("seed")};
  const auto a = RunOrchard(args);
  const auto b = RunOrchard(args);
  ASSERT_EQ(a.status, 0) << a.err;
  // Both runs use the same data directory, so whatever the first one leaves there must not change
  // the second one's trace either.
  EXPECT_EQ(a.out, b.out);
  const auto menu = RunOrchard(
      {"--headless", "--frames", "1", "--trace", "-", "--data-dir", testing_support::TempDirectory("texts")});
  const auto texts = menu.Frames().at(0)["texts"];
  bool found = false;
  // The first element of an entry is the path of the text's object in the scene.
  for (const auto& entry : texts) found = found || (entry[0] == "Canvas/Menu/Play6x1/Text");
  EXPECT_TRUE(found) << texts.dump();
}

#ifndef ORCHARD_WINDOW
TEST(Headless, ABuildWithoutTheWindowSaysSoForTheWindowAndForScreenshots) {
  const std::string dir = testing_support::TempDirectory("nowindow");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--data-dir", dir}, "this build has no window"},
      {{"--headless", "--frames", "1", "--screenshot", dir + "/shot.png", "--data-dir", dir},
       "cannot draw screenshots"},
  };
  for (const Case& c : cases) {
    const auto r = RunOrchard(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Exactly one newline means the message is a single line and that the line is ended.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}
#endif

TEST(Headless, ASettingsMessageQuotesItsPathSoADataDirectoryWithANewlineKeepsItOnOneLine) {
  // The directory name holds a real newline. Printed raw, it would split the message in two, so
  // the check below looks for a backslash followed by n.
  const std::filesystem::path data = std::filesystem::path(testing_support::TempDirectory("quoted")) / "two\nlines";
  std::filesystem::create_directory(data);
  // A settings file that does not parse is reported on stderr, but the run still goes on and exits
  // with 0.
  std::ofstream(data / "settings.json") << "not json";
  const auto r = RunOrchard({"--headless", "--frames", "1", "--data-dir", data.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("two\\nlines/settings.json\""), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(Headless, ATraceReaderThatGoesAwayEndsTheRunWithStatusOneAndItsMessage) {
  // head takes one byte, the opening brace of the first frame, and exits. The run has far more
  // frames than a pipe holds, so a later write must fail. Death by SIGPIPE would give 128 + 13 =
  // 141, and no message.
  const auto r = testing_support::RunOrchardPipedTo(
      {"--headless", "--frames", "100000", "--trace", "-", "--data-dir", testing_support::TempDirectory("pipe")},
      "head -c 1");
  EXPECT_EQ(r.status, 1) << r.err;  // not 141, a death by SIGPIPE
  EXPECT_EQ(r.err, "orchard: writing the trace failed\n");
  EXPECT_EQ(r.out, "{");
}

}  // namespace
