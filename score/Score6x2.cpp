/*
 * Finds the panels and the sound player at start, passes wins on to the win panel and ends the
 * game with a delayed scene load. A missing panel or player is skipped, and the result is still
 * handed on.
 */
#include "score/Score6x2.h"

#include <utility>

#include "engine/Runtime.h"
#include "score/GameOver6x2.h"
#include "score/Settlement6x2.h"
#include "score/Winer6x2.h"
#include "shell/AudioManager.h"
#include "shell/SceneNames.h"

namespace orchard {

namespace {
constexpr int kGameOverSound = 1;
}

void Score6x2::OnStart() {
  engine::Scene& scene = GetScene();
  win = scene.FindBehaviour<Winer6x2>(engine::Inactive::Include);
  goWin = win ? &win->Owner() : nullptr;
  gameOver = scene.FindBehaviour<GameOver6x2>(engine::Inactive::Include);
  FindDisplay();
  am = scene.FindBehaviour<AudioManager>(engine::Inactive::Include);
}

void Score6x2::WinActive(int c, int r, GenerateDel gd) {
  // The refill function is moved on, not kept; without a win panel it is dropped uncalled.
  if (win) win->StartActive(c, r, std::move(gd));
}

void Score6x2::GameOver() {
  if (!isSource) {
    isSource = true;
    if (am) am->Play(kGameOverSound);
  }
  StartRoutine(GameOverEnd());
}

engine::Routine Score6x2::GameOverEnd() {
  if (gameOver) gameOver->Owner().SwitchOn();
  // A copy of the totals as they stand: points added during the wait reach the results only
  // through another GameOver call.
  Settlement6x2::score = Result();
  co_await engine::Seconds{3};
  GetRuntime().LoadScene(scenes::kResults);
}

}  // namespace orchard
