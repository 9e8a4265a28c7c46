// The game journal: the time to resume a 30-minute game (108,000 frames at 60 fps) and the
// longest game a journal may hold (app/Journal.h), goal 1 s on one core, and the journal's
// size per minute of play.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/GameHost.h"
#include "shell/SceneNames.h"
#include "tests/support/MemoryJournal.h"

namespace {

using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::JournalStorage;
using testing_support::WholeJournal;

constexpr long kThirtyMinutes = 30 * 60 * 60;
constexpr long kLongest = orchard::app::kMostFrames;

// `frames` of the first turn board: a finger taps the top corner, away from the stick,
// every second, so the board stays in play while the journal fills.
std::string TappingJournal(long frames) {
  std::string text = orchard::app::JournalHeaderLine({orchard::app::GameVersion(), 9, "Scene6x1", 60, 1080, 1920});
  for (long frame = 30; frame < frames; frame += 60)
    text += "at " + std::to_string(frame) + " down 20 1900 1\nat " + std::to_string(frame + 1) + " up 20 1900 1\n";
  return text + orchard::app::JournalPlayedLine(frames);
}

// The journal of the bot's whole game on a board (kept here when the game is over).
std::string BotGameJournal(const char* scene, long& frames) {
  WholeJournal storage;
  GameHost host;
  GameStart start;
  start.scene = scene;
  start.seed = 3;
  start.botSeed = 3;
  start.journals.push_back({&storage, false});
  host.Start(std::move(start));
  for (frames = 0; orchard::scenes::IsModeScene(host.Runtime().ActiveSceneName()); ++frames) host.StepFrame();
  return storage.text;
}

// Resumes the game `text` holds: parse, play back, and go on.
void Resume(benchmark::State& state, const std::string& text, long frames) {
  for (auto _ : state) {
    WholeJournal storage;  // outlives the host, which flushes into it as it ends
    storage.text = text;
    GameHost host;
    GameStart start;
    start.resume = orchard::app::UnfinishedGame(storage, orchard::app::GameVersion());
    start.journals.push_back({&storage, false});
    host.Start(std::move(start));
    state.counters["resumedAt"] = static_cast<double>(host.Runtime().FrameCount());
  }
  state.SetItemsProcessed(state.iterations() * frames);
  state.counters["journalBytes"] = static_cast<double>(text.size());
}

void ResumeThirtyMinuteGame(benchmark::State& state) { Resume(state, TappingJournal(kThirtyMinutes), kThirtyMinutes); }
BENCHMARK(ResumeThirtyMinuteGame)->Unit(benchmark::kMillisecond)->MinTime(3);

void ResumeLongestGame(benchmark::State& state) { Resume(state, TappingJournal(kLongest), kLongest); }
BENCHMARK(ResumeLongestGame)->Unit(benchmark::kMillisecond)->Iterations(2);

// A busier game: the bot's on the drop board, every frame of it.
void ResumeBotDropGame(benchmark::State& state) {
  long frames = 0;
  const std::string text = BotGameJournal(orchard::scenes::kDrop, frames);
  Resume(state, text, frames);
}
BENCHMARK(ResumeBotDropGame)->Unit(benchmark::kMillisecond)->MinTime(3);

// Bytes of journal per minute of a bot's game in each mode scene, over ten seeds, each
// game until it is over or ten minutes have passed.
void JournalBytesPerMinute(benchmark::State& state, const char* scene) {
  double bytes = 0, minutes = 0;
  for (auto _ : state) {
    bytes = minutes = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      WholeJournal storage;
      GameHost host;
      GameStart start;
      start.scene = scene;
      start.seed = seed;
      start.botSeed = seed;
      start.journals.push_back({&storage, true});
      host.Start(std::move(start));
      long frames = 0;
      for (; frames < 10 * 60 * 60 && orchard::scenes::IsModeScene(host.Runtime().ActiveSceneName()); ++frames)
        host.StepFrame();
      host.FlushJournal();
      bytes += static_cast<double>(storage.text.size());
      minutes += static_cast<double>(frames) / 3600;
    }
  }
  state.counters["bytesPerMinute"] = bytes / minutes;
  state.counters["minutes"] = minutes;
}
BENCHMARK_CAPTURE(JournalBytesPerMinute, TurnBoard, "Scene6x1")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(JournalBytesPerMinute, TurnBoard2, "Scene6x2")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(JournalBytesPerMinute, DropBoard, "Scene2x1")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
