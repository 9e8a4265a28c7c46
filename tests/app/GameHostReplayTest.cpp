// The fixed step of the game host: games played at different display rates, and games
// resumed from their journals inside the host.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Trace.h"
#include "tests/support/MemoryJournal.h"

namespace {

using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::Journal;
using orchard::app::JournalKeeper;
using orchard::app::JournalStorage;
using testing_support::MemoryJournal;

struct Played {
  std::vector<nlohmann::json> frames;
  MemoryJournal journal;
};

// Plays `frames` frames of a bot game, presented at `hz`, each frame traced as it ends.
void PlayBotGame(Played& played, double hz, long frames, std::optional<Journal> resume = std::nullopt) {
  GameHost host;
  GameStart start;
  start.scene = "Scene6x1";
  start.seed = 12;
  start.botSeed = 4;
  start.resume = std::move(resume);
  start.journals.push_back({&played.journal, false});
  host.SetFrameObserver([&](engine::Runtime& r) { played.frames.push_back(orchard::app::TraceFrame(r)); });
  ASSERT_TRUE(host.Start(std::move(start)));
  while (host.Runtime().FrameCount() < frames) host.Advance(1 / hz, 3);
}

TEST(GameHost, DisplayRatesDoNotChangeTheFramesPlayed) {
  Played fast, slow;
  PlayBotGame(fast, 144, 900);
  PlayBotGame(slow, 30, 900);
  ASSERT_GE(fast.frames.size(), 900u);
  ASSERT_GE(slow.frames.size(), 900u);
  for (std::size_t i = 0; i < 900; ++i) ASSERT_EQ(fast.frames[i], slow.frames[i]) << "frame " << i;
  EXPECT_GT(fast.frames[899]["score"].get<int>(), 0);  // the game did go on
  EXPECT_EQ(fast.journal.text, slow.journal.text);
}

TEST(GameHost, AResumedGameGoesOnFromWhereItsJournalEnds) {
  Played whole, first;
  PlayBotGame(whole, 60, 900);
  PlayBotGame(first, 60, 400);  // the host ends: the journal closes at frame 400
  Journal journal = orchard::app::ParseJournal(*first.journal.text);
  ASSERT_EQ(journal.error, "");
  ASSERT_EQ(journal.frames, 400);
  Played rest;
  rest.journal.text = first.journal.text;
  PlayBotGame(rest, 60, 900, journal);
  // Played back without a trace; traced again from frame 400 on.
  ASSERT_FALSE(rest.frames.empty());
  EXPECT_EQ(rest.frames.front()["frame"], 400);
  // The bot goes on with choices of its own, so the game is the same up to its first new move.
  EXPECT_EQ(rest.frames.front(), whole.frames[400]);
  EXPECT_EQ(rest.journal.text->substr(0, first.journal.text->size()), *first.journal.text);
}

// A game killed with a finger on the stick: a window or a page starts with no finger
// down, so the host lets it go where it was; a script that goes on holds it itself.
TEST(GameHost, AFingerTheJournalLeavesDownIsLetGoUnlessTheInputGoesOn) {
  const std::string killed = std::string("# orchard journal version ") + orchard::app::GameVersion() +
                             " seed 3 scene Scene2x1 fps 60 size 1080x1920\n"
                             "at 5 down 540 500\nat 6 drag 620 480\n# played 10\n";
  for (const bool inputGoesOn : {false, true}) {
    SCOPED_TRACE(inputGoesOn ? "input goes on" : "fresh input");
    MemoryJournal kept;
    kept.text = killed;
    GameHost host;
    GameStart start;
    start.resume = orchard::app::ParseJournal(killed);
    ASSERT_EQ(start.resume->error, "");
    start.inputGoesOn = inputGoesOn;
    start.journals.push_back({&kept, false});
    ASSERT_TRUE(host.Start(std::move(start)));
    host.StepFrame();
    host.FlushJournal();
    const Journal after = orchard::app::ParseJournal(*kept.text);
    ASSERT_EQ(after.error, "");
    const auto& last = after.script.commands.back();
    EXPECT_EQ(last.kind, inputGoesOn ? orchard::app::InputCommand::Kind::Drag : orchard::app::InputCommand::Kind::Up);
    EXPECT_EQ(last.frame, inputGoesOn ? 6 : 10);
    EXPECT_EQ(last.x, 620);
    EXPECT_EQ(last.y, 480);
  }
}

// Home with a kept-games store that cannot be written: the game is not thrown away, its
// journal stays where a restart resumes it.
TEST(GameHost, AGameThatCannotBeKeptForTheMenuStaysInItsJournal) {
  MemoryJournal journal, kept;
  kept.refuses = true;
  {
    GameHost host;
    GameStart start;
    start.scene = "Scene6x1";
    start.journals.push_back({&journal, false});
    start.keptGames["Scene6x1"] = &kept;
    ASSERT_TRUE(host.Start(std::move(start)));
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    host.PressKey(orchard::app::Key::Escape);
    host.StepFrame();
    host.StepFrame();
    EXPECT_EQ(host.Runtime().ActiveSceneName(), "Scene0x0");
  }
  EXPECT_FALSE(kept.text.has_value());
  ASSERT_TRUE(journal.text.has_value());
  const Journal left = orchard::app::ParseJournal(*journal.text);
  EXPECT_EQ(left.error, "");
  EXPECT_EQ(left.frames, 61);
}

}  // namespace
