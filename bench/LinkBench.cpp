// The replay link's size: a 3-minute game at a human pace, goal 3 KB of link, and a
// 10-minute bot game, goal 16 KB; and the time to make and read a link.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "app/GameHost.h"
#include "app/ReplayLink.h"
#include "app/UserText.h"
#include "shell/SceneNames.h"
#include "tests/support/MemoryJournal.h"

namespace {

using orchard::app::Journal;
using testing_support::WholeJournal;

constexpr long kThreeMinutes = 3 * 60 * 60;
constexpr long kTenMinutes = 10 * 60 * 60;

// How positions arrive: in whole pixels, as the front ends give them (app/PointerInput.h), or
// in any fraction, as a touch screen's CSS pixels times the device's pixel ratio would: what
// a link would cost if they were passed on.
enum class Positions { WholePixels, Fractions };

// Three minutes of a person: a gesture every 45 to 75 frames, each a press, a drag of 8 to 20
// frames that moves a few pixels a frame with a pixel of jitter, and a release.
std::string HumanPaceJournal(const char* scene, Positions positions, unsigned seed) {
  std::mt19937 rng(seed);
  auto uniform = [&rng](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  auto position = [&](double v) {
    const float at = positions == Positions::WholePixels ? static_cast<float>(std::round(v)) : static_cast<float>(v);
    return orchard::app::ShortestText(at);
  };
  std::string text = orchard::app::JournalHeaderLine({orchard::app::GameVersion(), seed, scene, 60, 1080, 1920});
  for (long frame = 30; frame + 30 < kThreeMinutes; frame += std::uniform_int_distribution<long>(45, 75)(rng)) {
    double x = uniform(100, 980), y = uniform(300, 1500);
    const double dx = uniform(-12, 12), dy = uniform(-12, 12);
    const long length = std::uniform_int_distribution<long>(8, 20)(rng);
    text += "at " + std::to_string(frame) + " down " + position(x) + " " + position(y) + " 1\n";
    for (long f = 1; f <= length; ++f) {
      x += dx + uniform(-1, 1);
      y += dy + uniform(-1, 1);
      text += "at " + std::to_string(frame + f) + " drag " + position(x) + " " + position(y) + " 1\n";
    }
    text += "at " + std::to_string(frame + length + 1) + " up " + position(x) + " " + position(y) + " 1\n";
  }
  return text + orchard::app::JournalPlayedLine(kThreeMinutes);
}

// The bot's game on a board until it is over or ten minutes have passed.
std::string BotJournal(const char* scene, std::uint64_t seed) {
  WholeJournal storage;
  orchard::app::GameHost host;
  orchard::app::GameStart start;
  start.scene = scene;
  start.seed = seed;
  start.botSeed = seed;
  start.journals.push_back({&storage, true});
  host.Start(std::move(start));
  for (long f = 0; f < kTenMinutes && orchard::scenes::IsModeScene(host.Runtime().ActiveSceneName()); ++f)
    host.StepFrame();
  host.FlushJournal();
  return storage.text;
}

// The largest link of the journals, with the default page address, and the journal's bytes.
template <typename Make>
void LinkBytes(benchmark::State& state, Make make) {
  double largest = 0, journalBytes = 0, minutes = 0;
  for (auto _ : state) {
    for (unsigned seed = 1; seed <= 5; ++seed)
      for (const char* scene : {orchard::scenes::kDrop, orchard::scenes::kTurn1, orchard::scenes::kTurn2}) {
        const Journal journal = orchard::app::ParseJournal(make(scene, seed));
        std::string error;
        const std::string link = orchard::app::ReplayLink(orchard::app::kDefaultLinkBase, journal, 123456, error);
        if (static_cast<double>(link.size()) > largest) {
          largest = static_cast<double>(link.size());
          journalBytes = static_cast<double>(journal.text.size());
          minutes = static_cast<double>(journal.frames) / 3600;
        }
      }
  }
  state.counters["largestLinkBytes"] = largest;
  state.counters["itsJournalBytes"] = journalBytes;
  state.counters["itsMinutes"] = minutes;
}

void HumanPaceThreeMinutes(benchmark::State& state, Positions positions) {
  LinkBytes(state, [positions](const char* scene, unsigned seed) { return HumanPaceJournal(scene, positions, seed); });
}
BENCHMARK_CAPTURE(HumanPaceThreeMinutes, WholePixels, Positions::WholePixels)->Iterations(1);
BENCHMARK_CAPTURE(HumanPaceThreeMinutes, Fractions, Positions::Fractions)->Iterations(1);

void BotTenMinutes(benchmark::State& state) {
  LinkBytes(state, [](const char* scene, unsigned seed) { return BotJournal(scene, seed); });
}
BENCHMARK(BotTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

// Making and reading the link of a 3-minute game.
void MakeAndReadLink(benchmark::State& state) {
  const Journal journal =
      orchard::app::ParseJournal(HumanPaceJournal(orchard::scenes::kDrop, Positions::WholePixels, 1));
  std::string error;
  for (auto _ : state) {
    orchard::app::LinkedGame game;
    benchmark::DoNotOptimize(orchard::app::ReadReplayLink(orchard::app::ReplayLink("", journal, 0, error), game));
  }
}
BENCHMARK(MakeAndReadLink)->Unit(benchmark::kMillisecond);

}  // namespace
