#include "drop/GoManager2x1.h"

#include <algorithm>

#include "drop/FruitCtrl2x1.h"
#include "drop/MapManager2x1.h"
#include "drop/PlayerManager2x1.h"
#include "engine/Scene.h"
#include "score/Score6x2.h"
#include "spawn/GoGenerate1x1.h"

namespace orchard {

namespace {
constexpr float kDangerSeconds = 5;
// The danger rows are fixed, whatever size the grid was given.
constexpr int kDangerColumns = 6;
constexpr int kFirstDangerRow = 8, kLastDangerRow = 9;
constexpr float kSlideFraction = 0.03f;  // per frame, not scaled by the frame time
constexpr float kSlideSnap = 0.05f;
}  // namespace

void GoManager2x1::OnCreate() {
  gog = Owner().Get<GoGenerate1x1>();
  map.assign(static_cast<std::size_t>(width), std::vector<engine::SceneObject*>(static_cast<std::size_t>(height)));
  engine::SceneObject* player = GetScene().FindTagged("Player");
  pm = player ? player->Get<PlayerManager2x1>() : nullptr;
  mm = GetScene().FindBehaviour<MapManager2x1>(engine::Inactive::Include);
}

void GoManager2x1::Tick(float) { IsGameOver(); }

float GoManager2x1::DangerSecondsLeft() const { return kDangerSeconds - isOver; }

void GoManager2x1::IsGameOver() {
  if (!mm || !mm->isStart) return;
  // A grid given fewer rows or columns than the danger area is read only where it exists.
  for (int col = 0; col < std::min(kDangerColumns, width); ++col)
    for (int row = kFirstDangerRow; row <= std::min(kLastDangerRow, height - 1); ++row)
      if (map[col][row]) return;
  mm->OverEnd();
}

void GoManager2x1::GameOverStart() {
  if (c || !mm) return;  // no danger line, no countdown
  c = StartRoutine(GameOver());
  // A countdown that ended in its first step (no warning sprite to light) must not block the next one.
  if (!IsRunning(c)) c = {};
}

engine::Routine GoManager2x1::GameOver() {
  mm->OverStart();
  isOver = 0;
  while (true) {
    isOver += FrameTime();
    if (isOver > kDangerSeconds) {
      if (pm && pm->score) pm->score->GameOver();
    } else if (!mm->isStart) {
      c = {};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void GoManager2x1::MoveAni(engine::SceneObject* tf, engine::Vector3 targetPos) {
  if (auto* fruit = tf->Get<FruitCtrl2x1>()) fruit->StartRoutine(Move(tf, targetPos));
}

engine::Routine GoManager2x1::Move(engine::SceneObject* tf, engine::Vector3 targetPos) {
  bool running = true;
  while (running) {
    const engine::Vector3 position = tf->WorldPosition();
    tf->SetWorldPosition(engine::Approach(position, targetPos, kSlideFraction));
    if (tf->WorldPosition().y - targetPos.y < kSlideSnap) {
      tf->SetWorldPosition(targetPos);
      running = false;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace orchard
