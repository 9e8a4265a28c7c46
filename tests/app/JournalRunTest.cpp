// End to end: games kept in journals, recorded, replayed, killed and resumed, and played by the bot.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Journal.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

using nlohmann::json;
using testing_support::GameProcess;
using testing_support::GameSetup;
using testing_support::RunOrchard;
using testing_support::TempDir;

using Args = std::vector<std::string>;

// Takes the first list by value, so the caller's arguments stay as they are and can be joined
// again with others.
Args Join(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The journal of a bot game: lifelike input for a script.
std::string BotJournal(const TempDir& dir, const std::string& scene, int seed, int frames) {
  // The recording run has a data directory of its own, so the settings it stores do not mix with
  // those of the test that uses the journal.
  const auto r =
      RunOrchard({"--headless", "--scene", scene, "--seed", std::to_string(seed), "--frames", std::to_string(frames),
                  "--bot", "--record", (dir.path / "bot").string(), "--data-dir", (dir.path / "bot-data").string()});
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_EQ(r.status, 0) << r.err;
  return dir.Read("bot");
}

// A frame without its place in the run: what a game replayed from its first frame shares with it.
json WithoutClock(json frame) {
  // Frame number and time differ by the frames that ran before the game began; everything else
  // must match.
  frame.erase("frame");
  frame.erase("time");
  return frame;
}

TEST(Journal, RecordThenReplayPlaysTheSameGameAndAJournalIsAnInputScript) {
  TempDir dir("record");
  // Two fingers at once on their own pointers, and a window resized mid-game and moved to a denser screen.
  dir.Write(
      "at 40 down 100 100 7\nat 41 down 540 960 3\nat 42 drag 540 760 3\nat 43 up 540 760 3\n"
      "at 50 size 720 1280\nat 60 insets 80 0 40 0\nat 65 density 2\nat 80 down 360 640\nat 81 drag 560 640\nat 82 up "
      "560 640\nat 90 up "
      "100 100 7\n",
      "script");
  struct Case {
    const char* what;
    Args run;
  } cases[] = {
      {"the bot on a turn board", {"--scene", "Scene6x1", "--seed", "4", "--frames", "900", "--bot"}},
      {"the bot on a drop board", {"--scene", "Scene2x1", "--seed", "8", "--frames", "900", "--bot-seed", "3"}},
      {"pointers and a size",
       {"--scene", "Scene6x2", "--seed", "2", "--frames", "300", "--input", (dir.path / "script").string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string record = (dir.path / "record").string();
    const auto played = RunOrchard(
        Join({"--headless", "--trace", "-", "--data-dir", (dir.path / "a").string(), "--record", record}, c.run));
    ASSERT_EQ(played.status, 0) << played.err;
    const auto replayed =
        RunOrchard({"--headless", "--replay", record, "--trace", "-", "--data-dir", (dir.path / "b").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    // With the header's scene and seed, the journal is the input script of the same game.
    const Args header = {c.run[0], c.run[1], c.run[2], c.run[3], c.run[4], c.run[5]};
    const auto asScript = RunOrchard(
        Join({"--headless", "--trace", "-", "--data-dir", (dir.path / "c").string(), "--input", record}, header));
    EXPECT_EQ(asScript.out, played.out);
  }
  // The last game's journal keeps its screen as it changed, the density too.
  EXPECT_NE(dir.Read("record").find("at 60 insets 80 0 40 0\nat 65 density 2\n"), std::string::npos);
}

TEST(Journal, AGameStartedFromTheMenuIsRecordedFromItsFirstFrameWithASeedOfItsOwn) {
  TempDir dir("menu");
  dir.Write("at 2 click Menu/Play6x1\n", "script");
  const std::string record = (dir.path / "record").string();
  const auto played =
      RunOrchard({"--headless", "--seed", "3", "--frames", "700", "--bot", "--input", (dir.path / "script").string(),
                  "--record", record, "--trace", "-", "--data-dir", (dir.path / "a").string()});
  ASSERT_EQ(played.status, 0) << played.err;
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(dir.Read("record").rfind("# orchard journal version ", 0), 0u);
  // Seed 3 belongs to the run that began in the menu. The game's header must not repeat it, and
  // the spaces keep a seed such as 31 from matching.
  EXPECT_EQ(dir.Read("record").find(" seed 3 "), std::string::npos);
  const auto replayed =
      RunOrchard({"--headless", "--replay", record, "--trace", "-", "--data-dir", (dir.path / "b").string()});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  const auto all = played.Frames();
  const auto game = replayed.Frames();
  ASSERT_EQ(all.size(), 700u);
  ASSERT_EQ(all[3]["scene"], "Scene6x1");  // the click loads the board at the end of frame 2
  // Frames 0 to 2 belong to the menu and are not in the journal, so of 700 frames the replay has
  // 697, and its frame 0 matches frame 3 of the run.
  ASSERT_EQ(game.size(), all.size() - 3);
  for (std::size_t i = 0; i < game.size(); ++i) ASSERT_EQ(WithoutClock(game[i]), WithoutClock(all[i + 3])) << i;
}

TEST(Journal, AGameKilledAtRandomInstantsResumesToTheTraceItWouldHaveHad) {
  TempDir dir("kill");
  constexpr int kFrames = 2400;
  // The bot plays once and its journal becomes a fixed script, so the whole run and the killed
  // ones all get the same input.
  dir.Write(BotJournal(dir, "Scene2x1", 11, kFrames), "script");
  const Args game = {"--headless",
                     "--scene",
                     "Scene2x1",
                     "--seed",
                     "11",
                     "--frames",
                     std::to_string(kFrames),
                     "--input",
                     (dir.path / "script").string()};
  // The duration of the uninterrupted run sets the scale from which the kill instants are drawn.
  const auto started = std::chrono::steady_clock::now();
  const auto whole = RunOrchard(Join(game, {"--trace", "-", "--data-dir", (dir.path / "whole").string()}));
  const auto runTime = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(whole.status, 0) << whole.err;
  const auto expected = whole.Frames();
  ASSERT_EQ(expected.back()["scene"], "Scene2x1");  // the game is still on when the run ends

  std::mt19937 random(std::random_device{}());
  int resumedMidGame = 0;
  // A loaded machine starts the killed runs late: a kill that lands before the journal's first
  // flush resumes from the start, so such a kill stretches the span the next ones are drawn from.
  double span = 1;
  // Makes at least 20 attempts, and goes on to at most 60 while none has resumed in the middle of
  // the game.
  for (int attempt = 0; attempt < 20 || (resumedMidGame == 0 && attempt < 60); ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    TempDir run("killed");
    // The killed run and the resumed one share journal, data directory and game arguments; only
    // where the trace goes differs.
    const Args kept = Join(game, {"--journal", (run.path / "journal").string(), "--data-dir", run.path.string()});
    {
      GameProcess killed(GameSetup(Join(kept, {"--trace", (run.path / "trace").string()})));
      // Draws an instant between 0 and the run time multiplied by the span. With a run of 200 ms
      // and a span of 1.5, that is anywhere up to 300 ms.
      std::this_thread::sleep_for(runTime * span * std::uniform_real_distribution<double>(0, 1)(random));
      killed.Kill();
      // Waiting makes sure the killed process is gone before the next run opens the same journal.
      // One that was still alive would count as a live game and not as one to resume.
      killed.Wait();
    }
    const auto resumed = RunOrchard(Join(kept, {"--trace", "-"}));
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    const auto frames = resumed.Frames();
    if (frames.empty()) continue;  // the killed run had finished
    // The trace of a resumed run begins where the journal ends; the frames played back from it are
    // not printed. 0 means nothing was resumed.
    const long first = frames.front()["frame"];
    resumedMidGame += first > 0;
    if (first == 0) span *= 1.5;
    // Resumed at frame 180, for example, the run must print the remaining 2400 - 180 = 2220
    // frames.
    ASSERT_EQ(frames.size(), kFrames - static_cast<std::size_t>(first));
    // Whole frames are compared, clock included: a resumed game keeps its place in the run, unlike
    // a replay of a game begun from the menu.
    for (std::size_t i = 0; i < frames.size(); ++i)
      ASSERT_EQ(frames[i], expected[static_cast<std::size_t>(first) + i]) << "frame " << first + i;
  }
  // Without this the test could pass on runs that all started over or had already finished.
  EXPECT_GT(resumedMidGame, 0);
}

TEST(Journal, OneThatCannotBeResumedIsSetAsideAndNothingElseIsLost) {
  const std::string settings = R"({"Scene6x1score": 2048, "Scene6x1guaCount": 1})";
  struct Case {
    const char* what;
    std::string journal;
    const char* reason;
  } cases[] = {
      {"another version", "# orchard journal version 0.0.1 seed 7 scene Scene6x1 fps 60 size 1080x1920\n# played 9\n",
       "version \"0.0.1\""},
      {"no journal at all", "{\"Scene6x1score\": 1}\n", "not a journal header"},
      {"no game", "# orchard journal version " ORCHARD_VERSION " seed 7 scene Scene0x0 fps 60 size 1080x1920\n",
       "no game"},
      // Echoed escaped: a terminal never takes the file's bytes for its own commands.
      {"a version holding a terminal escape",
       "# orchard journal version 9\x1b[2J seed 7 scene Scene6x1 fps 60 size 1080x1920\n# played 9\n",
       "version \"9\\x1b[2J\""},
      // Played back, these would hold the start for hours.
      {"a huge count",
       "# orchard journal version " ORCHARD_VERSION
       " seed 7 scene Scene6x1 fps 60 size 1080x1920\n# played 2147483647\n",
       "more than a game's 1000000"},
      {"fingers that never lift",
       [] {
         std::string j = "# orchard journal version " ORCHARD_VERSION " seed 7 scene Scene6x1 fps 60 size 1080x1920\n";
         for (int finger = 0; finger < 40; ++finger) j += "at 1 down 5 5 " + std::to_string(finger) + "\n";
         return j + "# played 9\n";
       }(),
       "pointers down at once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("aside");
    dir.Write(settings);
    dir.Write("earlier", "journal.1.rejected");
    dir.Write(c.journal, "journal");
    const auto r = RunOrchard({"--headless", "--frames", "3", "--trace", "-", "--journal",
                               (dir.path / "journal").string(), "--data-dir", dir.path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("journal.2.rejected"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.Frames().front()["scene"], "Scene0x0");  // the run starts where it was asked to
    EXPECT_EQ(dir.Read("journal.2.rejected"), c.journal);
    EXPECT_EQ(dir.Read("journal.1.rejected"), "earlier");
    EXPECT_EQ(dir.Read(), settings);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"journal.1.rejected", "journal.2.rejected", "journal.lock",
                                                  "settings.json", "settings.lock"}));
  }
}

TEST(Journal, EndsWithTheGameAndAFinishedGameIsNeverResumed) {
  for (const bool gameOver : {false, true}) {
    SCOPED_TRACE(gameOver ? "game over: the results stored the record" : "home: Escape goes to the menu");
    TempDir dir("ends");
    const Args game = gameOver ? testing_support::QuickDropGame(dir.path.string())
                               : Args{"--headless", "--scene", "Scene6x1",   "--seed",         "1", "--frames", "200",
                                      "--input",    "-",       "--data-dir", dir.path.string()};
    const auto r = RunOrchard(
        Join(game, {"--journal", (dir.path / "journal").string(), "--record", (dir.path / "record").string()}),
        "at 120 key Escape\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.Names().count("journal"), 0u);
    // Left for the menu, the game is kept for its board instead; a game over is not.
    EXPECT_EQ(dir.Names().count(gameOver ? "journal.Scene2x1" : "journal.Scene6x1"), gameOver ? 0u : 1u);
    EXPECT_NE(dir.Read("record").find("# played "), std::string::npos);  // a record stays
  }
}

TEST(Journal, PlayingAGameBackLeavesTheStoredSoundSwitchAsItIs) {
  TempDir dir("mute");
  const Args game = {"--headless",
                     "--scene",
                     "Scene6x1",
                     "--seed",
                     "1",
                     "--input",
                     "-",
                     "--journal",
                     (dir.path / "journal").string(),
                     "--data-dir",
                     dir.path.string()};
  const std::string tap = "at 60 click Sound\n";  // the sound button of the board: off
  // The run stops at frame 100 with the game still on, so its journal stays for the next run. The
  // tap at frame 60 has stored the sound as off.
  ASSERT_EQ(RunOrchard(Join(game, {"--frames", "100"}), tap).status, 0);
  ASSERT_NE(dir.Read().find("\"soundMuted\": 1"), std::string::npos) << dir.Read();
  // Resumed: the tap is played back, and the sound stays off as the player left it.
  ASSERT_EQ(RunOrchard(Join(game, {"--frames", "200"}), tap).status, 0);
  // The button is a switch: applied to the stored value a second time during playback, the tap
  // would turn the sound back on.
  EXPECT_NE(dir.Read().find("\"soundMuted\": 1"), std::string::npos) << dir.Read();
}

TEST(Bot, PlaysTheSameGameForTheSameSeedsAndScores) {
  for (const char* scene : {"Scene6x2", "Scene3x1"}) {
    SCOPED_TRACE(scene);
    TempDir dir("bot");
    // The game seed is fixed and only the bot's seed is a parameter. All runs of a scene share one
    // data directory, so a best score stored by the first must not change the second.
    const auto play = [&](const char* botSeed) {
      return RunOrchard({"--headless", "--scene", scene, "--seed", "5", "--frames", "1500", "--bot-seed", botSeed,
                         "--trace", "-", "--data-dir", dir.path.string()});
    };
    const auto a = play("2");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(play("2").out, a.out);
    // A bot that did nothing would also repeat itself exactly; a score above 0 shows that it
    // plays.
    EXPECT_GT(a.Frames().back()["score"].get<int>(), 0);
  }
}

}  // namespace

namespace {

// A game stopped at frame `stop` (its run ends there) and resumed to `frames` goes on as the
// game played in one run: the resumed trace is the whole run's from the stop on. One whole
// run serves every stop.
void ExpectTheResumeGoesOn(const Args& game, const std::string& script, std::initializer_list<long> stops,
                           long frames) {
  TempDir dir("goes-on");
  const Args input = script.empty() ? Args{} : Args{"--input", "-"};
  const auto whole = RunOrchard(
      Join(Join(game, input), {"--frames", std::to_string(frames), "--trace", "-", "--data-dir", dir.path.string()}),
      script);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const auto expected = whole.Frames();
  for (const long stop : stops) {
    SCOPED_TRACE("stopped at frame " + std::to_string(stop));
    const std::string kept = "kept-" + std::to_string(stop);
    const Args keeping = Join(Join(game, input), {"--journal", (dir.path / (kept + ".journal")).string(), "--data-dir",
                                                  (dir.path / kept).string()});
    ASSERT_EQ(RunOrchard(Join(keeping, {"--frames", std::to_string(stop)}), script).status, 0);
    const auto resumed = RunOrchard(Join(keeping, {"--frames", std::to_string(frames), "--trace", "-"}), script);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    const auto resumedFrames = resumed.Frames();
    ASSERT_FALSE(resumedFrames.empty());
    ASSERT_EQ(resumedFrames.front()["frame"], stop);
    ASSERT_EQ(resumedFrames.size(), expected.size() - static_cast<std::size_t>(stop));
    for (std::size_t i = 0; i < resumedFrames.size(); ++i)
      ASSERT_EQ(resumedFrames[i], expected[static_cast<std::size_t>(stop) + i])
          << "frame " << stop + static_cast<long>(i);
  }
}

}  // namespace

TEST(Journal, AResumedGameGoesOnAsTheUninterruptedOneWhateverDroveIt) {
  // A swipe is a down on one frame and its drag and release on the next: a stop between
  // them cuts it. A held key on the drop board spans the stop.
  const std::string swipes = "at 179 key Left\nat 240 key Right\nat 300 key Up\n";
  const std::string held = "at 100 keydown Left\nat 150 keyup Left\nat 200 key Down\nat 260 keydown Right\n";
  for (const char* seed : {"1", "2", "3"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    ExpectTheResumeGoesOn({"--headless", "--scene", "Scene6x1", "--seed", seed}, swipes, {180}, 400);
    ExpectTheResumeGoesOn({"--headless", "--scene", "Scene2x1", "--seed", seed}, held, {120, 280}, 400);
    ExpectTheResumeGoesOn({"--headless", "--scene", "Scene2x1", "--seed", seed, "--bot"}, "", {97, 433, 611}, 900);
  }
  // The turn boards' bot works out its table of boards anew in each run (a third of a second,
  // many seconds under the sanitizers), so its stops are tried on one game: how the bot's
  // state comes back does not depend on the seed.
  ExpectTheResumeGoesOn({"--headless", "--scene", "Scene6x1", "--seed", "1", "--bot-seed", "1"}, "", {97, 433, 611},
                        900);
}

TEST(Journal, AGameThatReachesTheLongestJournalKeepsItAsItIsAndResumesToIt) {
  TempDir dir("longest");
  const Args game = {
      "--headless", "--scene",        "Scene6x1", "--seed", "3", "--journal", (dir.path / "journal").string(),
      "--data-dir", dir.path.string()};
  const long longest = orchard::app::kMostFrames;
  ASSERT_EQ(RunOrchard(Join(game, {"--frames", std::to_string(longest + 200)})).status, 0);
  const std::string text = dir.Read("journal");
  EXPECT_EQ(text.substr(text.rfind("# played ")), "# played " + std::to_string(longest) + "\n");
  const auto resumed = RunOrchard(Join(game, {"--frames", std::to_string(longest + 300), "--trace", "-"}));
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.err, "");
  EXPECT_EQ(resumed.Frames().front()["frame"], longest);
}
