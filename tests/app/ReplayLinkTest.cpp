// The replay link: a journal as a link and back, its codec, and the link run end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "app/Base64Url.h"
#include "app/ContextCoder.h"
#include "app/DailyBoard.h"
#include "app/GameHost.h"
#include "app/ReplayLink.h"
#include "shell/SceneNames.h"
#include "tests/support/MemoryJournal.h"
#include "tests/support/RunOrchard.h"

namespace {

using orchard::app::InputCommand;
using orchard::app::Journal;
using orchard::app::JournalHeader;
using orchard::app::LinkedGame;
using testing_support::RunOrchard;
using testing_support::TempDir;
using testing_support::WholeJournal;

// The default seed is above the largest signed 64-bit value, 9223372036854775807, so a step that
// held seeds as signed numbers would show up in the header comparison. The returned line carries
// its own newline, which lets callers append journal lines directly.
std::string Header(const char* version = ORCHARD_VERSION) {
  return orchard::app::JournalHeaderLine({version, 12345678901234567890ull, "Scene6x2", 60, 1080, 1920});
}

// The journal of the bot's game on a board, over `frames` frames at most.
std::string BotJournal(const char* scene, long frames) {
  // Declared before the host, which is given its address, so that it is destroyed after it.
  WholeJournal storage;
  orchard::app::GameHost host;
  orchard::app::GameStart start;
  start.scene = scene;
  start.seed = 11;
  start.botSeed = 5;
  start.journals.push_back({&storage, true});
  host.Start(std::move(start));
  // The game may end before the frame limit. Leaving the mode scenes stops the loop, so the
  // journal does not run on into the results.
  for (long f = 0; f < frames && orchard::scenes::IsModeScene(host.Runtime().ActiveSceneName()); ++f) host.StepFrame();
  // The text is complete only after this flush; without it the last frames could be absent from
  // what is returned.
  host.FlushJournal();
  return storage.text;
}

// Checks with EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT.
// A failed check is reported, and the caller still receives whatever link came back.
std::string LinkOf(const std::string& journalText, std::int32_t score, const std::string& base = "https://a.example/") {
  const Journal journal = orchard::app::ParseJournal(journalText);
  EXPECT_EQ(journal.error, "");
  std::string error;
  const std::string link = orchard::app::ReplayLink(base, journal, score, error);
  EXPECT_EQ(error, "");
  return link;
}

// Compares parsed journals, not their text, so two spellings of the same game count as equal.
// Headers are compared as the lines they print to.
void ExpectSameGame(const Journal& a, const Journal& b) {
  EXPECT_EQ(orchard::app::JournalHeaderLine(a.header), orchard::app::JournalHeaderLine(b.header));
  EXPECT_EQ(a.frames, b.frames);
  // Must stop here on a mismatch: the loop below indexes both lists by the length of the first.
  ASSERT_EQ(a.script.commands.size(), b.script.commands.size());
  for (std::size_t i = 0; i < a.script.commands.size(); ++i) {
    const InputCommand &x = a.script.commands[i], &y = b.script.commands[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.frame, y.frame);
    EXPECT_EQ(x.pointer, y.pointer);
    // Bit for bit: a negative zero or the last digit of a fraction would be another game.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(x.x), std::bit_cast<std::uint32_t>(y.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(x.y), std::bit_cast<std::uint32_t>(y.y));
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(x.insets[k]), std::bit_cast<std::uint32_t>(y.insets[k]));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(x.density), std::bit_cast<std::uint32_t>(y.density));
  }
}

TEST(ReplayLink, AJournalBecomesALinkAndTheLinkTheSameJournal) {
  struct Case {
    const char* what;
    std::string journal;
    std::int32_t score;
  } cases[] = {
      {"no input at all", Header() + "# played 0\n", 0},
      {"the bot's game on a turn board", BotJournal(orchard::scenes::kTurn1, 5000), 812},
      {"the bot's game on the drop board", BotJournal(orchard::scenes::kDrop, 5000), -3},
      {"a browser's fractions, off every grid, and a negative zero",
       Header() + "at 3 down 540.3333 900.125 1\nat 4 drag 541.77 -0 1\nat 4 drag 1e-30 3e38 1\nat 9 up 0.0625 2 1\n" +
           "# played 10\n",
       7},
      {"halves and quarters, fingers far apart and a click's pointer",
       Header() + "at 1 down 10.5 20.25 2\nat 1 down 1000 30 14\nat 2 drag 11 21 2\nat 2 drag -5 -7 15\n" +
           "at 3 up 11.75 21 2\nat 3 down 5 5 1000\nat 3 up 5 5 1000\nat 3 up 0 0 40\nat 99999 drag 1 1 15\n" +
           "# played 100000\n",
       2147483647},
      {"sizes, safe areas and densities",
       Header() + "at 0 size 720 1280\nat 0 insets 80 0 40.5 0\nat 0 density 2.625\nat 70 size 1080 1920\n" +
           "at 70 density 1\n# played 71\n# played 90\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The base already has a query and a fragment. The query must survive and "#old" must give way
    // to "#replay=", since a link has just one fragment.
    const std::string link = LinkOf(c.journal, c.score, "https://a.example/play/?x=1#old");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(link.rfind("https://a.example/play/?x=1#replay=", 0), 0u) << link;
    LinkedGame game;
    ASSERT_EQ(orchard::app::ReadReplayLink(link, game), "");
    EXPECT_EQ(game.claimedScore, c.score);
    // The expected side is parsed afresh from the case's text, so the link is measured against the
    // parser and not against anything its own encoder produced.
    ExpectSameGame(game.journal, orchard::app::ParseJournal(c.journal));
  }
}

TEST(ReplayLink, AJournalWithAClickOrAKeyHasNoLink) {
  std::string error;
  orchard::app::ReplayLink("", orchard::app::ParseJournal(Header() + "at 1 down 1 1\nat 2 key Left\n# played 3\n"), 0,
                           error);
  EXPECT_NE(error.find("line 3 of the journal is a click or a key"), std::string::npos) << error;
}

TEST(ReplayLink, ADamagedLinkSaysSo) {
  const std::string link = LinkOf(BotJournal(orchard::scenes::kTurn2, 600), 40);
  // The base address has no '=', so the first one in the link is the end of "#replay=".
  const std::string payload = link.substr(link.find('=') + 1);
  std::string changed = link;
  // Swaps one character well inside the payload: in a link of 200 characters, the one at index
  // 120. Choosing 'B' when it is already 'A' guarantees a real change, and both letters are valid
  // Base64, so the alphabet check alone cannot catch it.
  changed[changed.size() / 2 + 20] = changed[changed.size() / 2 + 20] == 'A' ? 'B' : 'A';
  // Puts a byte of value 2 in front, where the form is read. What follows is not a valid game, so
  // the expected message also shows that the form is judged before the rest is decoded.
  const std::string otherForm = "#replay=" + orchard::app::Base64Url("\x02" + payload);
  struct Case {
    std::string link;
    const char* message;
  } cases[] = {
      {link.substr(0, link.size() - 7), "does not decode"},
      {link.substr(0, link.find('=') + 30), "does not decode"},
      {changed, "does not decode"},
      {link + "%20", "does not decode"},
      {"#replay=", "does not decode"},
      {"#replay=A", "does not decode"},
      {otherForm, "is of form 2, which this version does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    LinkedGame game;
    // A link that was accepted would return an empty string, which holds none of the messages and
    // so fails here too.
    EXPECT_NE(orchard::app::ReadReplayLink(c.link, game).find(c.message), std::string::npos);
  }
}

TEST(ReplayLink, CompressedPartsExpandToThemselves) {
  std::string everyByte;
  // The counter is an int because a char could not reach 256 to end the loop.
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  using Parts = std::vector<std::string>;
  const Parts cases[] = {{},
                         {""},
                         {"a"},
                         {everyByte},
                         {std::string(100000, '\0'), "", everyByte},
                         {std::string(5000, '\xff') + everyByte, "xyz"}};
  for (const Parts& parts : cases) {
    std::size_t total = 0;
    for (const std::string& part : parts) total += part.size();
    const std::string compressed = orchard::app::Compress(parts);
    // The second argument is a limit on the expanded size, and exactly the total must be enough.
    // Comparing whole vectors also keeps no parts distinct from one empty part.
    EXPECT_EQ(orchard::app::Expand(compressed, total), parts);
    // With nothing to expand, total - 1 would wrap round to the largest size and be no limit at
    // all.
    if (total > 0) {
      EXPECT_EQ(orchard::app::Expand(compressed, total - 1), std::nullopt);
    }
  }
  // The round trips above would pass even if nothing got smaller; this one demands that a long run
  // of one byte shrinks at least a hundredfold.
  EXPECT_LT(orchard::app::Compress({std::string(100000, '\0')}).size(), 1000u);
  // Cut short: far fewer bytes than the lengths name.
  EXPECT_EQ(orchard::app::Expand(orchard::app::Compress({everyByte}).substr(0, 40), 256), std::nullopt);
}

TEST(ReplayLink, Base64UrlRoundTripsAndRejectsWhatNoBytesEncodeTo) {
  // The lengths cover all three remainders of division by 3, which decide whether the text ends in
  // a group of two, three or four characters.
  for (const std::string bytes : {"", "f", "fo", "foo", "foob", "\xfb\xff\xfe"}) {
    const std::string text = orchard::app::Base64Url(bytes);
    EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(orchard::app::FromBase64Url(text), bytes);
  }
  // The 24 bits split into 62, 63, 63, 62, the two values whose characters differ from plain
  // Base64: '-' for '+' and '_' for '/'.
  EXPECT_EQ(orchard::app::Base64Url("\xfb\xff\xfe"), "-__-");
  // "A" carries 6 bits, too few for a byte. "Zh" carries 12: the byte for "f" and then 0001, where
  // an encoder leaves zeros and writes "Zg".
  for (const char* bad : {"A", "Zm9v!", "Zm9=", "Zh"})  // "Zh": bits left over that no encoder writes
    EXPECT_EQ(orchard::app::FromBase64Url(bad), std::nullopt) << bad;
}

// End to end: --link prints a recorded game's link; --replay plays it, says whether the
// claimed score is reached, and touches no data directory.
TEST(ReplayLink, TheCommandLinePrintsALinkAndItsReplayIsVerified) {
  TempDir dir("link");
  const std::string record = (dir.path / "record").string();
  const auto played = RunOrchard({"--headless", "--scene", "Scene6x1", "--seed", "4", "--frames", "1500", "--bot",
                                  "--record", record, "--trace", "-", "--data-dir", (dir.path / "a").string()});
  ASSERT_EQ(played.status, 0) << played.err;
  const auto printed = RunOrchard({"--link", record, "--link-base", "https://b.example/orchard/"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  ASSERT_EQ(printed.out.rfind("https://b.example/orchard/#replay=", 0), 0u);
  // Drops the newline that ends the printed line, so the link can be passed as an argument.
  const std::string link = printed.out.substr(0, printed.out.size() - 1);
  EXPECT_EQ(RunOrchard({"--link", record}).out.rfind(std::string(orchard::app::kDefaultLinkBase) + "#replay=", 0), 0u);

  const std::string data = (dir.path / "b").string();
  const auto replayed = RunOrchard({"--headless", "--replay", link, "--trace", "-", "--data-dir", data});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  // The link and the record file must replay to the same trace, frame for frame. The verdict goes
  // to standard error, so it does not disturb this comparison.
  EXPECT_EQ(
      replayed.out,
      RunOrchard({"--headless", "--replay", record, "--trace", "-", "--data-dir", (dir.path / "c").string()}).out);
  EXPECT_NE(replayed.err.find("Verified: the replay reaches the score of "), std::string::npos) << replayed.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "b"));

  // Builds a link with the true game but a false claim. ReplayLink takes the score as given, so
  // only playing the game can expose it.
  const Journal journal = orchard::app::ParseJournal(dir.Read("record"));
  const std::int32_t score = played.Frames().back()["score"].get<std::int32_t>();
  std::string error;
  const auto wrong = RunOrchard(
      {"--headless", "--replay", orchard::app::ReplayLink("", journal, score + 10, error), "--data-dir", data});
  // Status 1 means the game played but missed its claim; a link that cannot be played at all ends
  // with 2, as the next test expects.
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("Not verified: the link claims a score of " + std::to_string(score + 10) +
                           ", but its game reaches " + std::to_string(score)),
            std::string::npos)
      << wrong.err;
}

TEST(ReplayLink, ALinkThatCannotBePlayedGetsOneLine) {
  struct Case {
    std::string link;
    const char* message;
  } cases[] = {
      {LinkOf(Header("0.0.1") + "# played 5\n", 0), "the replay link's game was written by version \"0.0.1\""},
      {LinkOf(orchard::app::JournalHeaderLine({ORCHARD_VERSION, 1, "Scene0x0", 60, 1080, 1920}) + "# played 5\n", 0),
       "the replay link's game holds no game"},
      {"https://a.example/#replay=AQ", "the replay link does not decode"},
  };
  // The first two links are well formed and refused for what their headers say. The third decodes
  // to the single byte 1 with nothing after it.
  for (const Case& c : cases) {
    TempDir dir("bad-link");
    const auto r = RunOrchard({"--headless", "--replay", c.link, "--data-dir", dir.path.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("orchard: " + std::string(c.message), 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace

namespace {

// The results' Share button, where the front end can share: the result's words and the
// link that replays the game, whose replay reaches the same score.
TEST(ReplayLink, TheResultsShareTheGameAsWordsAndALinkThatReplaysIt) {
  orchard::app::GameHost host;
  orchard::app::GameStart start;
  start.scene = orchard::scenes::kDrop;
  start.daily = orchard::app::CivilDate{2027, 1, 4};
  // Reads the date and scene set just above, so it has to come after them.
  start.seed = orchard::app::DailySeed(*start.daily, start.scene);
  start.shareLinkBase = "https://c.example/orchard/";
  start.trace = true;
  host.Start(std::move(start));
  long frame = 0;
  int highest = 0;  // the largest fruit the well held
  // The frame limit keeps a game that never ends from hanging the test; the assertion after the
  // loop then reports it.
  for (; frame < 4000 && host.Runtime().ActiveSceneName() != orchard::scenes::kResults; ++frame) {
    // Looks at the trace of the step before, so it needs tracing switched on at the start. The
    // trace need not hold a drop object, hence the check.
    if (const auto drop = host.LastTrace()["drop"]; drop.is_object())
      for (const auto& column : drop["map"])
        for (const auto& value : column) highest = std::max(highest, value.get<int>());
    // A fast drop on every third frame fills the well soon enough for the game to end within the
    // limit.
    if (frame % 3 == 0) {
      InputCommand down;
      down.kind = InputCommand::Kind::Key;
      down.argument = "Down";
      host.Apply(down);
    }
    host.StepFrame();
  }
  ASSERT_EQ(host.Runtime().ActiveSceneName(), orchard::scenes::kResults);
  host.StepFrame();
  // Nothing may be offered for sharing until the button is pressed.
  EXPECT_EQ(host.TakeShare(), std::nullopt);
  InputCommand click;
  click.kind = InputCommand::Kind::Click;
  click.argument = "Settlement/Share";
  // Apply answers with an error text, empty when the click was accepted; the share is collected
  // after the next step.
  ASSERT_EQ(host.Apply(click), "");
  host.StepFrame();
  const std::optional<std::string> shared = host.TakeShare();
  ASSERT_TRUE(shared);
  EXPECT_EQ(host.TakeShare(), std::nullopt);  // once
  const std::int32_t score = host.GameScore();
  const std::string words = shared->substr(0, shared->find('\n'));
  // Guards the comparison below: a zero would mean the loop never saw a fruit in the trace.
  ASSERT_GT(highest, 0);
  EXPECT_EQ(words, "Orchard, Drop & merge, Daily #4: " + std::to_string(score) +
                       " points, 0 rounds won, highest fruit " + std::to_string(highest));
  // The share is the words, one newline, then the link, so the first newline divides them.
  const std::string link = shared->substr(shared->find('\n') + 1);
  EXPECT_EQ(link.rfind("https://c.example/orchard/#replay=", 0), 0u) << link;
  LinkedGame game;
  ASSERT_EQ(orchard::app::ReadReplayLink(link, game), "");
  EXPECT_EQ(game.claimedScore, score);
  orchard::app::GameHost replay;
  orchard::app::GameStart again;
  // The second host learns its start only from the link's header, then takes the recorded input
  // and steps exactly as many frames as the journal counts. Equal scores therefore show that the
  // link alone is enough to reproduce the game.
  orchard::app::StartFromHeader(game.journal.header, again);
  replay.Start(std::move(again));
  replay.Replay(game.journal);
  for (long f = 0; f < game.journal.frames; ++f) replay.StepFrame();
  EXPECT_EQ(replay.GameScore(), score);
}

}  // namespace
