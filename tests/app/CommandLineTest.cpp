/*
 * Checks the command line at two levels. The parser tests call ParseCommandLine in-process and
 * read either the options or the error text it returns. The run tests go through RunOrchard, start
 * the whole program and judge its exit status and the text it wrote, so they also reach faults
 * that show only once a scene, script or journal is looked up. Both levels search for a part of
 * the message, which leaves the rest of its wording free.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "tests/support/RunOrchard.h"

namespace {

using orchard::app::ParseCommandLine;
using testing_support::RunOrchard;

TEST(CommandLine, ParsesEveryOption) {
  // Covers both spellings of a value: --fps=30 joins it with an equals sign, the other options
  // take the next argument. --screenshot is given twice and must add up, not overwrite.
  const auto r = ParseCommandLine({"--headless", "--scene",      "Scene6x1",   "--seed",       "7",
                                   "--frames",   "120",          "--fps=30",   "--input",      "-",
                                   "--trace",    "t.jsonl",      "--data-dir", "/tmp/d",       "--size",
                                   "720x1280",   "--screenshot", "a.png",      "--screenshot", "b.png@12"});
  // Stops here on a refused line, because the checks below dereference optionals that would be
  // empty.
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Scene6x1");
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(*o.frames, 120);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(*o.input, "-");
  EXPECT_EQ(*o.trace, "t.jsonl");
  EXPECT_EQ(o.dataDir->string(), "/tmp/d");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  ASSERT_EQ(o.screenshots.size(), 2u);
  // Without "@" the frame stays unset; "b.png@12" splits into the file b.png and frame 12.
  EXPECT_FALSE(o.screenshots[0].frame);
  EXPECT_EQ(*o.screenshots[1].frame, 12);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
}

TEST(CommandLine, BadOptionsNameTheProblem) {
  // Rows about another option's value still give the --frames that --headless needs, so its
  // absence cannot be the fault reported. Several values sit just past a rule: 16385 is one above
  // the largest side, 2027-02-30 is no calendar day, and the twenty-digit frame count exceeds the
  // signed 64-bit maximum, so it must be refused and not wrapped.
  struct Case {
    std::vector<std::string> args;
    const char* message;  // part of the error
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "ten"}, "bad value \"ten\" for --frames"},
      {{"--headless", "--frames", "-1"}, "bad value \"-1\" for --frames"},
      {{"--headless"}, "--headless needs --frames"},
      {{"--headless", "--frames", "1", "--fps", "0"}, "bad value \"0\" for --fps"},
      {{"--headless", "--frames", "1", "--size", "1080"}, "bad value \"1080\" for --size"},
      {{"--headless", "--frames", "1", "--seed", "-3"}, "bad value \"-3\" for --seed"},
      {{"--screenshot", "shot.png@x"}, "bad value \"shot.png@x\" for --screenshot"},
      {{"--headless=yes", "--frames", "1"}, "--headless takes no value, but was given \"yes\""},
      {{"--help=x"}, "--help takes no value"},
      {{"--version="}, "--version takes no value, but was given \"\""},
      {{"--headless", "--frames", "99999999999999999999"},
       "expected a whole number of frames from 0 to 9223372036854775807"},
      {{"--headless", "--frames", "1", "--size", "8x8"}, "each from 16 to 16384"},
      {{"--headless", "--frames", "1", "--size", "16385x100"}, "each from 16 to 16384"},
      {{"--scene\nx"}, "unknown option \"--scene\\nx\""},
      {{"--link-base", "https://a.example/"}, "--link-base is the page address of --link's link"},
      {{"--daily", "2027-02-30", "--scene", "Scene6x1"}, "expected a day YYYY-MM-DD from 2027-01-01 on"},
      {{"--daily", "2027-02-03", "--scene", "Scene6x1", "--seed", "4"}, "--daily is the seed of that day's board"},
      {{"--daily", "2027-02-03", "--scene", "Scene1x1"}, "--daily starts a board's daily: give --scene Scene2x1"},
      {{"--daily", "2027-02-03", "--scene", "Scene10000x2x1"}, "--daily starts a board's daily"},
      {{"--link", "journal", "--headless", "--frames", "1"}, "--link prints a journal's replay link and exits"},
  };
  for (const Case& c : cases) {
    // A line accepted by mistake fails too: its error is empty, and no row's message can be found
    // in that.
    const auto r = ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

TEST(CommandLine, NumbersAreReadAsTheCppParsersReadThem) {
  // A leading plus is allowed on whole numbers, also inside "+720x1280" and after the "@". The
  // frame rate takes an exponent: 6e1 is 6 x 10 = 60.
  const auto r = ParseCommandLine({"--headless", "--frames", "+12", "--seed", "+7", "--fps", "6e1", "--size",
                                   "+720x1280", "--screenshot", "a.png@+3"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(*r.options.frames, 12);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.fps, 60);
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(*r.options.screenshots.at(0).frame, 3);
}

TEST(CommandLine, BadInputExitsWithStatusTwoAndOneLineWithoutTouchingTheDataDirectory) {
  // Only the parent directory is made here; "/data" is left for the program to create if it gets
  // that far.
  const std::string data = testing_support::TempDirectory("untouched") + "/data";
  struct Case {
    std::vector<std::string> args;
    std::string script;
    const char* message;
  } cases[] = {
      {{"--nope"}, "", "unknown option"},
      {{"--scene", "Scene9x9"}, "", "no scene \"Scene9x9\""},
      {{"--input", "/nonexistent/script"}, "", "cannot read the input script"},
      {{"--input", "-"}, "# fine\nat 2 jump 3 4\n", "line 2: unknown command \"jump\""},
      {{"--input", "-"}, "at 5 down 1 2\nat 4 up 1 2\n", "line 2: frame 4 comes before frame 5"},
      {{"--input", "-"}, "at 1 down 1\n", "line 1: down takes two numbers"},
      {{"--input", "-"}, "at 1 key Space\n", "line 1: key takes one of"},
      {{"--input", "-"}, "at 1 click Menu/Nowhere\n", "no active button at \"Menu/Nowhere\""},
      {{"--scene", "Scene\n9"}, "", "no scene \"Scene\\n9\""},  // echoed input never breaks the line
      {{"--input", "/nonexistent/two\nlines"}, "", "cannot read the input script \"/nonexistent/two\\nlines\""},
      {{"--frames=3\n4"}, "", "bad value \"3\\n4\" for --frames"},
      {{"--input", "-"}, "at 1 click Menu/No\x01where\n", "no active button at \"Menu/No\\x01where\""},
      {{"--replay", "/nonexistent/journal"}, "", "there is no journal \"/nonexistent/journal\""},
      {{"--replay", "/dev/null"}, "", "\"/dev/null\" is a character device, not a journal"},
      {{"--replay", "/nonexistent/journal", "--bot"}, "", "--replay plays a journal's own input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A row's own arguments come last, so the row with "--frames=3\n4" gives --frames a second
    // time, and its bad value must be reported although the first one was good.
    std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = RunOrchard(args, c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Exactly one newline, the one ending the message: a raw newline echoed from an argument would
    // make it two.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data + "/settings.json"));
  }
}

TEST(CommandLine, HelpAndVersion) {
  const auto help = RunOrchard({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  const auto version = RunOrchard({"--version"});
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the version number open.
  EXPECT_EQ(version.out.rfind("orchard ", 0), 0u);
}

}  // namespace
