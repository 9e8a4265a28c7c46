/*
 * Ends a game in two routines: Over adds up frame time until it passes five seconds, then
 * GameOverEnd hands the result on, shows the panel and loads the results scene after three more
 * seconds.
 */
#include "score/Score6x1.h"

#include "engine/Runtime.h"
#include "score/GameOver2x1.h"
#include "score/Settlement2x1.h"
#include "shell/SceneNames.h"

namespace orchard {

namespace {
constexpr float kCountdownSeconds = 5;
}

void Score6x1::OnStart() {
  FindDisplay();
  // Includes switched-off objects, since a panel that is still hidden would otherwise not be
  // found.
  auto* panel = GetScene().FindBehaviour<GameOver2x1>(engine::Inactive::Include);
  gameOver = panel ? &panel->Owner() : nullptr;
}

void Score6x1::GameOver() { StartRoutine(Over()); }

void Score6x1::StartOver() { StartRoutine(Over()); }

bool Score6x1::GameOverStart() const { return true; }

void Score6x1::StopOver() {
  StopAllRoutines();
  if (callBackEnd) callBackEnd();
}

engine::Routine Score6x1::Over() {
  if (callBackStart) callBackStart();
  while (GameOverStart()) {
    if (timer > kCountdownSeconds) {
      StartRoutine(GameOverEnd());
      co_return;
    }
    timer += FrameTime();
    co_await engine::NextFrame{};
  }
}

engine::Routine Score6x1::GameOverEnd() {
  // Taken before the wait, so points added during the three seconds are not in this hand-off.
  Settlement2x1::si = Result();
  if (gameOver) gameOver->SwitchOn();
  co_await engine::Seconds{3};
  GetRuntime().LoadScene(scenes::kResults);
  StopOver();
}

}  // namespace orchard
