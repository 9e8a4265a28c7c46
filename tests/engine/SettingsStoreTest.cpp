#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SettingsStore.h"
#include "tests/support/FakeSettingsStorage.h"

namespace {

using testing_support::FakeSettings;
using testing_support::FakeSettingsState;
using testing_support::FakeSettingsStorage;
using namespace std::string_literals;

// Counts line ends, so it equals the number of messages as long as each one ends its line and
// holds no other line break.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct Opened {
  std::unique_ptr<engine::SettingsStore> store;
  std::string err;  // what opening it said
};

// Captures stderr around the constructor because that is where the stored text is read and
// complained about. The state is shared with the storage inside the store, so a test can go on
// changing it behind the store's back.
Opened Open(const std::shared_ptr<FakeSettingsState>& state, engine::SettingsMerge merge = {}) {
  testing::internal::CaptureStderr();
  auto store = std::make_unique<engine::SettingsStore>(std::make_unique<FakeSettingsStorage>(state), std::move(merge));
  // Ends the capture here, since GoogleTest allows one stderr capture at a time and several tests
  // begin their own later.
  return {std::move(store), testing::internal::GetCapturedStderr()};
}

TEST(SettingsText, ReadsOnlyAJsonObjectOf32BitIntegers) {
  struct Case {
    std::string text;
    const char* problem;  // in the problem, or nullptr for a sound text
    engine::SettingsValues readable;
  } cases[] = {
      {R"({"a": 1, "b": -2147483648, "c": 2147483647})", nullptr, {{"a", 1}, {"b", INT32_MIN}, {"c", INT32_MAX}}},
      {"{}", nullptr, {}},
      {"", "not valid JSON", {}},
      {"{ not json", "not valid JSON", {}},
      // Not JSON as a whole: every entry that reads whole is kept, the damaged spot alone is lost.
      {"{\"a\": 1} trailing", "not valid JSON", {{"a", 1}}},
      {R"({"good": 5, "huge": 1e400, "z": -3})", "not valid JSON", {{"good", 5}, {"z", -3}}},
      {R"({"big": 99999999999, "good": 5, "torn)", "not valid JSON", {{"good", 5}}},
      // A string's inside is never taken for an entry.
      {R"({"s": "\"x\": 7, ", "a": 1, oops)", "not valid JSON", {{"a", 1}}},
      {"[1, 2]", "not a JSON object", {}},
      {"7", "not a JSON object", {}},
      {R"({"good": 5, "bad": "five"})", "\"bad\"", {{"good", 5}}},
      {R"({"good": 5, "bad": 1.5})", "\"bad\"", {{"good", 5}}},
      {R"({"good": 5, "bad": 2147483648})", "\"bad\"", {{"good", 5}}},
      {R"({"good": 5, "bad": -2147483649})", "\"bad\"", {{"good", 5}}},
      {R"({"good": 5, "bad": 18446744073709551615})", "\"bad\"", {{"good", 5}}},
      {R"({"good": 5, "bad": {"nested": 1}})", "\"bad\"", {{"good", 5}}},
      // The JSON reader alone would stop at the NUL and take the object before it.
      {"{\"a\": 1}\0garbage"s, "NUL", {}},
      {"{\"a\": 1}\0"s, "NUL", {}},
      {"{\"a\0b\": 1}"s, "NUL", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::ParsedSettings parsed = engine::ParseSettingsText(c.text);
    if (c.problem)
      EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
    else
      EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.values, c.readable);
  }
}

TEST(SettingsText, IsOneIndentedObjectInKeyOrder) {
  // Given in the opposite order on purpose: "guaCount" sorts before "score", so it comes first in
  // the text.
  EXPECT_EQ(engine::SettingsText({{"Scene6x1score", 2048}, {"Scene6x1guaCount", 1}}),
            "{\n  \"Scene6x1guaCount\": 1,\n  \"Scene6x1score\": 2048\n}\n");
  EXPECT_EQ(engine::SettingsText({}), "{}\n");
}

TEST(SettingsStore, ReadsAbsentKeysAsZeroAndLivesInMemoryWithoutAStorage) {
  engine::SettingsStore store;
  EXPECT_FALSE(store.Has("a"));
  EXPECT_EQ(store.Read("a"), 0);
  store.Write("a", 5);
  // With no storage there is nothing that could fail, so a flush counts as a success and the value
  // stays in memory.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.Read("a"), 5);
}

TEST(SettingsStore, SavesOnlyWhatChangedAndEachChangeOnce) {
  auto state = FakeSettings(R"({"a": 1})");
  auto [store, err] = Open(state);
  EXPECT_EQ(err, "");
  EXPECT_TRUE(store->Flush());
  store->Write("a", 1);  // the value it already has
  EXPECT_TRUE(store->Flush());
  // Two flushes so far and not one write: neither an untouched store nor a value written again
  // unchanged counts as a change.
  EXPECT_EQ(state->writes, 0);
  store->Write("a", 2);
  store->Write("b", 0);  // a new key, even with the value an absent key reads as
  EXPECT_TRUE(store->Flush());
  // The flush before it cleared the pending changes, so this one succeeds without writing.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(state->writes, 1);
  EXPECT_EQ(state->stored.text, "{\n  \"a\": 2,\n  \"b\": 0\n}\n");
}

TEST(SettingsStore, ASaveLaysItsChangesOverWhatAnotherRunStoredMeanwhile) {
  auto state = FakeSettings(R"({"mute": 0, "mine": 1, "theirs": 1})");
  // Ranks "best" itself: the higher value survives, whoever saves last.
  auto keepHigherBest = [](const engine::SettingsValues& stored, engine::SettingsValues& merged) {
    if (stored.count("best") && stored.at("best") > merged["best"]) merged["best"] = stored.at("best");
  };
  auto [store, err] = Open(state, keepHigherBest);
  store->Write("mine", 2);
  store->Write("mute", 1);
  store->Write("best", 10);
  state->Store(R"({"mute": 0, "mine": 1, "theirs": 5, "new": 7, "best": 30})");  // another run saved
  ASSERT_TRUE(store->Flush());
  // "mute" and "mine" were changed by this store, so its values win. "theirs" was 1 when it opened
  // but was never written here, so the other run's 5 stays, and "new" is taken over as well.
  const engine::SettingsValues expected = {{"mute", 1}, {"mine", 2}, {"theirs", 5}, {"new", 7}, {"best", 30}};
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, expected);
  EXPECT_EQ(store->Values(), expected);  // the store goes on with the merged object
}

TEST(SettingsStore, CountsAndListsOfTwoRunsSavingAtOnceAreAllKept) {
  auto state = FakeSettings(R"({"played": 4, "last.count": 3, "last.0": 10, "last.1": 11, "last.2": 12})");
  auto [mine, mineErr] = Open(state);
  auto [theirs, theirsErr] = Open(state);
  // Both read the same text, then each counts a game and keeps its score.
  mine->Add("played", 1);
  mine->Keep("last", 20, 4);
  mine->Keep("last", 21, 4);
  theirs->Add("played", 1);
  theirs->Keep("last", 30, 4);
  EXPECT_EQ(mine->Read("played"), 5);
  EXPECT_EQ(mine->Read("last.3"), 20);
  EXPECT_EQ(mine->Read("last.0"), 21);  // the list goes round
  ASSERT_TRUE(theirs->Flush());
  ASSERT_TRUE(mine->Flush());
  const engine::SettingsValues expected = {{"played", 6},  {"last.count", 6}, {"last.0", 20},
                                           {"last.1", 21}, {"last.2", 12},    {"last.3", 30}};
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, expected);
  EXPECT_EQ(mine->Values(), expected);
  // A count written whole is saved as written, with what was added after.
  mine->Write("played", 100);
  mine->Add("played", 2);
  ASSERT_TRUE(mine->Flush());
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values.at("played"), 102);
  engine::SettingsStore memory;
  memory.Add("n", INT32_MAX);
  memory.Add("n", 1);
  EXPECT_EQ(memory.Read("n"), INT32_MAX);
}

TEST(SettingsStore, AFailedSaveIsSaidOnceAndTriedAgainAtTheNextFlush) {
  auto state = FakeSettings(R"({"a": 1})");
  auto [store, err] = Open(state);
  state->writeProblem = "disk full";
  testing::internal::CaptureStderr();
  store->Write("a", 2);
  EXPECT_FALSE(store->Flush());
  // A second change and a second failure, yet the count below is still one line, so a lasting
  // fault does not fill the output.
  store->Write("a", 3);
  EXPECT_FALSE(store->Flush());
  const std::string failures = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(failures), 1) << failures;
  EXPECT_NE(failures.find("cannot save settings in \"fake.json\" (disk full)"), std::string::npos) << failures;
  EXPECT_EQ(state->stored.text, R"({"a": 1})");

  state->writeProblem.clear();
  EXPECT_TRUE(store->Flush());  // nothing newly written, but the unsaved change is
  // Holds 3 and not 2: what is tried again is the latest value, not each failed save in turn.
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, (engine::SettingsValues{{"a", 3}}));
  state->writeProblem = "disk full again";
  store->Write("a", 4);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()), 1);  // a new failure after a success is said
}

TEST(SettingsStore, AKeyWithANewlineIsQuotedSoTheMessageStaysOneLine) {
  // In this raw string the backslash and the n are two characters, a JSON escape, so the key read
  // from it holds a real line break.
  auto state = FakeSettings(R"({"two\nlines": "x"})");
  auto [store, err] = Open(state);
  EXPECT_EQ(Lines(err), 1) << err;
  // The message shows the key escaped again, as a backslash and an n, and therefore stays on one
  // line.
  EXPECT_NE(err.find(R"("two\nlines")"), std::string::npos) << err;
}

TEST(SettingsStore, ACorruptTextIsSetAsideWithOneLineAndItsReadableEntriesSavedAgain) {
  auto state = FakeSettings(R"({"good": 5, "bad": "five"})");
  auto [store, err] = Open(state);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("\"bad\""), std::string::npos) << err;
  EXPECT_NE(err.find("kept as \"fake.json.corrupt\""), std::string::npos) << err;
  // The text is set aside exactly as it was, including the entry that could not be read.
  EXPECT_EQ(state->setAside, std::vector<std::string>{R"({"good": 5, "bad": "five"})"});
  EXPECT_FALSE(store->Has("bad"));
  EXPECT_EQ(store->Read("good"), 5);
  store->Write("new", 1);
  ASSERT_TRUE(store->Flush());
  // "good" is in the new text although this run never wrote it; without that, setting the old text
  // aside would lose it.
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, (engine::SettingsValues{{"good", 5}, {"new", 1}}));
}

TEST(SettingsStore, ATextSpoiltAfterStartUpIsSetAsideBeforeTheSave) {
  auto state = FakeSettings(R"({"a": 1})");
  auto [store, err] = Open(state);
  // The NUL makes the whole text unusable, so nothing can be read back from it at the flush.
  state->Store("{\"a\": 1}\0"s);
  store->Write("b", 2);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()), 1);
  EXPECT_EQ(state->setAside, std::vector<std::string>{"{\"a\": 1}\0"s});
  // "a" therefore comes from the values the store took in when it was opened, not from the spoilt
  // text.
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, (engine::SettingsValues{{"a", 1}, {"b", 2}}));
}

// What cannot be read, must not be replaced, or cannot be kept aside is never written
// over: one line at start-up, then the run plays without saving and says nothing more.
TEST(SettingsStore, AStoreLeftAsItIsIsNeverWrittenAndSaidOnce) {
  struct Case {
    const char* name;
    // The three values are whether the file exists, its text if it could be read, and the problem
    // found.
    engine::StoredSettings stored;
    bool setAsideFails;
    const char* said;
    engine::SettingsValues readable;
  } cases[] = {
      {"cannot be read", {true, std::nullopt, "open: Permission denied"}, false, "Permission denied", {}},
      {"a link", {true, R"({"a": 1})", "it is a symbolic link"}, false, "symbolic link", {{"a", 1}}},
      {"corrupt and cannot be set aside", {true, "{ bad", ""}, true, "cannot be set aside", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = FakeSettings();
    state->stored = c.stored;
    state->setAsideFails = c.setAsideFails;
    auto [store, err] = Open(state);
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_NE(err.find("not saved this run"), std::string::npos) << err;
    // The linked file's values are still used for this run, though they will not be saved.
    EXPECT_EQ(store->Values(), c.readable);
    // The change is accepted in memory; the flush then returns false without a second message,
    // because the reason was given at start-up.
    store->Write("a", 9);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(state->writes, 0);
    // Compared with the row's own text, so the storage must be exactly as it was, down to a text
    // that is absent.
    EXPECT_EQ(state->stored.text, c.stored.text);
    EXPECT_TRUE(state->setAside.empty());
  }
}

}  // namespace

TEST(SettingsStore, ATextAnotherRunStoredIsTakenAndARecordItLostIsStoredAgain) {
  auto keepHigherBest = [](const engine::SettingsValues& stored, engine::SettingsValues& merged) {
    if (stored.count("best") && stored.at("best") > merged["best"]) merged["best"] = stored.at("best");
  };
  struct Case {
    const char* what;
    const char* theirs;  // what the other run stored
    engine::SettingsValues expected;
    int writes;  // by the refresh
  } cases[] = {
      // It read the text before this run's save and wrote its own over it.
      {"our better record lost", R"({"best": 4, "mute": 1})", {{"best", 30}, {"mute", 1}, {"pending", 2}}, 1},
      {"their better record", R"({"best": 50, "pending": 2})", {{"best", 50}, {"pending", 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = FakeSettings(R"({"best": 1})");
    auto [store, err] = Open(state, keepHigherBest);
    store->Write("best", 30);
    ASSERT_TRUE(store->Flush());
    store->Write("pending", 2);  // not saved yet
    state->Store(c.theirs);
    const int writesBefore = state->writes;
    ASSERT_TRUE(store->Refresh());
    EXPECT_EQ(state->writes - writesBefore, c.writes);
    EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, c.expected);
    EXPECT_EQ(store->Values(), c.expected);  // the view is the stored one
  }
}

TEST(SettingsStore, ChangesThatCannotBeSavedByTheEndAreKeptAndTheNextStartStoresThem) {
  auto keepHigherBest = [](const engine::SettingsValues& stored, engine::SettingsValues& merged) {
    if (stored.count("best") && stored.at("best") > merged["best"]) merged["best"] = stored.at("best");
  };
  auto state = FakeSettings(R"({"best": 5, "other": 1})");
  {
    auto [store, err] = Open(state, keepHigherBest);
    state->writeProblem = "another run of the game keeps settings.lock locked";
    store->Write("best", 30);
    store->Add("games", 1);
    store->Keep("scores", 30, 50);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->Flush());
    store.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(said), 2) << said;  // the failed save, then where the changes wait
    EXPECT_NE(said.find("the next start stores them"), std::string::npos) << said;
  }
  ASSERT_EQ(state->keptForNextRun.size(), 1u);
  state->writeProblem.clear();
  state->Store(R"({"best": 5, "other": 1, "games": 4, "scores.0": 7, "scores.count": 1})");  // another run saved
  auto [next, err] = Open(state, keepHigherBest);
  EXPECT_TRUE(state->keptForNextRun.empty());
  // Made again over what the other run saved: the better record, the count added, the value kept after its.
  const engine::SettingsValues expected = {{"best", 30},    {"games", 5},     {"other", 1},
                                           {"scores.0", 7}, {"scores.1", 30}, {"scores.count", 2}};
  EXPECT_EQ(engine::ParseSettingsText(*state->stored.text).values, expected);
  EXPECT_EQ(next->Read("best"), 30);
}
