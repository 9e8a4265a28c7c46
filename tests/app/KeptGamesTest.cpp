// End to end: a game left for the menu is kept for its board, shown there as "Continue" with
// its score, continued frame for frame as it would have gone on, after a restart too, and
// dropped only once a new game on that board is confirmed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/RunOrchard.h"

namespace {

using nlohmann::json;
using testing_support::RunOrchard;
using testing_support::TempDir;

using Args = std::vector<std::string>;

struct Command {
  long frame;
  std::string rest;  // what follows "at F "
};

// A bot's game on the first turn board as an input script, and the trace it plays without
// the bot: the game a player leaves and comes back to.
struct Game {
  TempDir dir{"kept-game"};
  std::vector<Command> script;
  std::vector<json> trace;
  long leftAt = 0;  // the first frame from 300 on with no finger down and no input

  Game() {
    const auto bot =
        RunOrchard({"--headless", "--scene", "Scene6x1", "--seed", "3", "--frames", "900", "--bot", "--record",
                    (dir.path / "bot").string(), "--data-dir", (dir.path / "bot-data").string()});
    EXPECT_EQ(bot.status, 0) << bot.err;
    std::map<long, bool> touched;  // frames with input, and whether a finger is down after them
    bool down = false;
    std::istringstream lines(dir.Read("bot"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("at ", 0) != 0) continue;
      std::istringstream words(line.substr(3));
      Command c;
      words >> c.frame;
      std::getline(words >> std::ws, c.rest);
      down = c.rest.rfind("down", 0) == 0 || (down && c.rest.rfind("up", 0) != 0);
      touched[c.frame] = down;
      script.push_back(c);
    }
    for (leftAt = 300; touched.count(leftAt) || (--touched.upper_bound(leftAt))->second;) ++leftAt;
    const auto whole = Run({"--scene", "Scene6x1", "--seed", "3", "--frames", "900"}, Script(0, 899, 0), "whole");
    trace = whole.Frames();
  }

  // The script's commands of frames `from` to `to`, each `shift` frames later.
  std::string Script(long from, long to, long shift) const {
    std::string text;
    for (const Command& c : script)
      if (c.frame >= from && c.frame <= to) text += "at " + std::to_string(c.frame + shift) + " " + c.rest + "\n";
    return text;
  }
  testing_support::RunResult Run(Args args, const std::string& input, const std::string& data = "data") const {
    args.insert(args.begin(), {"--headless", "--input", "-", "--trace", "-", "--journal",
                               (dir.path / data / "journal").string(), "--data-dir", (dir.path / data).string()});
    return RunOrchard(args, input);
  }
  std::string Kept() const { return TempDir::ReadFile(dir.path / "data" / "journal.Scene6x1"); }
};

json WithoutClock(json frame) {
  frame.erase("frame");
  frame.erase("time");
  return frame;
}

std::string TextAt(const json& frame, const std::string& path) {
  for (const auto& [at, text] : frame["texts"].get<std::vector<std::pair<std::string, std::string>>>())
    if (at == path) return text;
  return "";
}

// The game as it goes on from its frame `first` matches the uninterrupted one, `shift` frames later.
void ExpectGoesOnAsItWould(const Game& game, const std::vector<json>& frames, long shift) {
  std::map<long, const json*> byFrame;
  for (const json& f : frames) byFrame[f["frame"].get<long>()] = &f;
  for (long g = game.leftAt + 1; g < 900; ++g) {
    ASSERT_TRUE(byFrame.count(g + shift)) << "no frame " << g + shift;
    ASSERT_EQ(WithoutClock(*byFrame[g + shift]), WithoutClock(game.trace[static_cast<std::size_t>(g)]))
        << "game frame " << g;
  }
}

TEST(KeptGames, AGameLeftForTheMenuContinuesFrameForFrameThereAndAfterARestart) {
  Game game;
  ASSERT_EQ(game.trace.size(), 900u);
  const long e = game.leftAt;
  const std::string continueShows = "Turn board \u00b7 " + std::to_string(game.trace[e]["score"].get<int>());
  struct Case {
    const char* way;
    std::string leave;
    bool restart;
  } cases[] = {
      {"Escape", "key Escape", false},
      {"the home button", "click ScoreBoard/Button", false},
      {"the home button, then a restart", "click ScoreBoard/Button", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    std::filesystem::remove_all(game.dir.path / "data");
    const std::string left = game.Script(0, e, 0) + "at " + std::to_string(e) + " " + c.leave + "\n";
    long chosenAt = e + 30;  // the frame whose tap chooses Continue
    std::vector<json> frames;
    if (c.restart) {
      const auto first = game.Run({"--scene", "Scene6x1", "--seed", "3", "--frames", std::to_string(e + 20)}, left);
      ASSERT_EQ(first.status, 0) << first.err;
      EXPECT_EQ(first.Frames().back()["scene"], "Scene0x0");
      chosenAt = 5;
    }
    const long shift = chosenAt + 1;  // the continued game's frame 0 is the frame after the tap's
    const std::string goOn =
        "at " + std::to_string(chosenAt) + " click Menu/Play6x1\n" + game.Script(e + 1, 899, shift);
    const auto run =
        c.restart
            ? game.Run({"--frames", std::to_string(900 + shift)}, goOn)
            : game.Run({"--scene", "Scene6x1", "--seed", "3", "--frames", std::to_string(900 + shift)}, left + goOn);
    ASSERT_EQ(run.status, 0) << run.err;
    frames = run.Frames();
    const json& menu = frames.at(static_cast<std::size_t>(c.restart ? 0 : e + 2));
    ASSERT_EQ(menu["scene"], "Scene0x0");
    EXPECT_EQ(TextAt(menu, "Canvas/Menu/Play6x1/Continue/Title"), "Continue");
    EXPECT_EQ(TextAt(menu, "Canvas/Menu/Play6x1/Continue/Score"), continueShows);
    EXPECT_EQ(TextAt(menu, "Canvas/Menu/Play2x1/Text"), "Drop & merge");  // the other boards as they were
    ExpectGoesOnAsItWould(game, frames, shift);
    EXPECT_EQ(game.Kept(), "");  // the journal holds the game again
  }
}

TEST(KeptGames, ANewGameOnTheBoardAsksOnceBeforeTheUnfinishedOneIsDropped) {
  Game game;
  const long e = game.leftAt;
  struct Case {
    const char* answer;
    const char* tap;  // at frame 8
    bool dropped;
  } cases[] = {
      {"yes", "click NewGameQuestion/Yes", true},
      {"no", "click NewGameQuestion/No", false},
      {"a tap beside the question", "down 60 300\nat 8 up 60 300", false},
      {"Escape, which closes it rather than the menu", "key Escape", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::filesystem::remove_all(game.dir.path / "data");
    const auto left = game.Run({"--scene", "Scene6x1", "--seed", "3", "--frames", std::to_string(e + 5)},
                               game.Script(0, e, 0) + "at " + std::to_string(e) + " key Escape\n");
    ASSERT_EQ(left.status, 0) << left.err;
    const std::string kept = game.Kept();
    ASSERT_NE(kept, "");
    const auto run = game.Run({"--frames", "20"}, "at 3 click Menu/Play6x1/NewGame\nat 8 " + std::string(c.tap) + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto frames = run.Frames();
    const std::string question = TextAt(frames.at(4), "Canvas/NewGameQuestion/Question");
    EXPECT_NE(question.find("Turn board"), std::string::npos) << question;
    EXPECT_NE(question.find(std::to_string(game.trace[e]["score"].get<int>())), std::string::npos) << question;
    EXPECT_EQ(frames.at(7)["scene"], "Scene0x0");  // nothing happens until it is answered
    EXPECT_EQ(frames.at(9)["scene"], c.dropped ? "Scene6x1" : "Scene0x0");
    EXPECT_EQ(TextAt(frames.at(9), "Canvas/NewGameQuestion/Question"), "");
    EXPECT_EQ(game.Kept(), c.dropped ? "" : kept);
    if (c.dropped) {
      EXPECT_EQ(frames.at(9)["score"], 0);
      const std::string journal = TempDir::ReadFile(game.dir.path / "data" / "journal");
      EXPECT_NE(journal.substr(0, journal.find('\n')), kept.substr(0, kept.find('\n')));  // a game of its own
    }
  }
}

TEST(KeptGames, OneThatCannotBeContinuedIsSetAsideAndTheMenuShowsTheBoardAsNew) {
  TempDir dir("kept-aside");
  const std::string other = "# orchard journal version 0.0.1 seed 7 scene Scene6x2 fps 60 size 1080x1920\n# played 9\n";
  dir.Write(other, "journal.Scene6x2");
  const auto r = RunOrchard({"--headless", "--frames", "2", "--trace", "-", "--journal",
                             (dir.path / "journal").string(), "--data-dir", dir.path.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("unfinished game on Scene6x2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("journal.Scene6x2.1.rejected"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(dir.Read("journal.Scene6x2.1.rejected"), other);
  EXPECT_EQ(TextAt(r.Frames().front(), "Canvas/Menu/Play6x2/Text"), "Turn board II");
  EXPECT_EQ(TextAt(r.Frames().front(), "Canvas/Menu/Play6x2/Continue/Title"), "");
}

}  // namespace
