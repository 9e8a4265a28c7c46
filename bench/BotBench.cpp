// The bot against random fingers: 100 seeds of each mode scene played headless from the
// first frame until the game is over or ten minutes have passed. Counters: the mean
// score, the mean wins, the mean game length in seconds, and the games that ran out of
// time. Both players touch the game only through its stick.
#include <benchmark/benchmark.h>

#include "app/Bot.h"
#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "score/Score6x2.h"
#include "shell/SceneNames.h"

namespace {

using orchard::app::Bot;

constexpr int kSeeds = 100;
constexpr double kFps = 60;
constexpr long kLongestGame = static_cast<long>(10 * 60 * kFps);

struct Game {
  int score = 0, wins = 0;
  long frames = 0;
};

Game Play(const char* scene, std::uint64_t seed, Bot::Play play) {
  engine::Runtime runtime;
  orchard::content::RegisterContent(runtime);
  engine::Rng().Seed(seed);
  runtime.Start(scene);
  Bot bot(seed, play);
  Game game;
  while (game.frames < kLongestGame && orchard::scenes::IsModeScene(runtime.ActiveSceneName())) {
    if (const auto* keeper = runtime.ActiveScene()->FindBehaviour<orchard::Score6x2>(engine::Inactive::Include)) {
      game.score = keeper->score;
      game.wins = keeper->gua;
    }
    bot.BeforeFrame(runtime);
    runtime.RunFrame(static_cast<float>(1 / kFps));
    ++game.frames;
  }
  return game;
}

void HundredGames(benchmark::State& state, const char* scene, Bot::Play play) {
  double score = 0, wins = 0, seconds = 0, unfinished = 0;
  for (auto _ : state) {
    score = wins = seconds = unfinished = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const Game game = Play(scene, seed, play);
      score += game.score;
      wins += game.wins;
      seconds += static_cast<double>(game.frames) / kFps;
      unfinished += game.frames >= kLongestGame;
    }
  }
  state.counters["score"] = score / kSeeds;
  state.counters["wins"] = wins / kSeeds;
  state.counters["seconds"] = seconds / kSeeds;
  state.counters["unfinished"] = unfinished;
}

void Register() {
  for (const char* scene : {orchard::scenes::kTurn1, orchard::scenes::kTurn2, orchard::scenes::kDrop,
                            orchard::scenes::kDropSkin1, orchard::scenes::kDropLarge})
    for (const auto& [name, play] :
         {std::pair{"Bot", Bot::Play::Best}, std::pair{"RandomFingers", Bot::Play::RandomFingers}})
      benchmark::RegisterBenchmark((std::string(name) + "/" + scene).c_str(), HundredGames, scene, play)
          ->Iterations(1)
          ->Unit(benchmark::kSecond);
}

const int registered = (Register(), 0);

}  // namespace
