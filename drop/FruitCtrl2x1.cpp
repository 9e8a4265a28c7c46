#include "drop/FruitCtrl2x1.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/FloatingJoystick1x1.h"
#include "drop/PlayerManager2x1.h"
#include "effects/Effect1.h"
#include "engine/SceneObject.h"
#include "score/Score6x2.h"
#include "shell/AudioManager.h"
#include "spawn/GoGenerate1x1.h"
#include "spawn/ValueLadder.h"

namespace orchard {

namespace {
constexpr float kStartSpeed = 1.6f;
constexpr float kMergedSpeed = 5;
constexpr float kDropSpeedStep = 2;  // added every frame of a fast drop
constexpr float kGrownWithin = 0.05f;
constexpr int kMergeSound = 0;
}  // namespace

void FruitCtrl2x1::OnCreate() {
  scaleStart = Owner().transform.localScale;
  tfList.reserve(3);
}

void FruitCtrl2x1::OnStart() {
  engine::SceneObject* board = Owner().Parent();
  gom = board ? board->Get<GoManager2x1>() : nullptr;
  PlayerManager2x1* pm = gom ? gom->pm : nullptr;
  if (!fj && pm) {
    fj = pm->fj;
    Subscribe();
  }
  score = pm ? pm->score : nullptr;
  if (!gom) return;
  map = &gom->map;
  width = gom->width;
  height = gom->height;
}

void FruitCtrl2x1::OnSwitchedOn() {
  Subscribe();
  StateChange(0);
}

void FruitCtrl2x1::OnSwitchedOff() { Unsubscribe(); }

void FruitCtrl2x1::Tick(float) {
  if (!isStart) MoveDown();
}

void FruitCtrl2x1::Subscribe() {
  if (!fj) return;
  fj->MoveRightEvent.Add<&FruitCtrl2x1::MoveRight>(this);
  fj->MoveLeftEvent.Add<&FruitCtrl2x1::MoveLeft>(this);
  fj->MoveDropEvent.Add<&FruitCtrl2x1::Drop>(this);
}

void FruitCtrl2x1::Unsubscribe() {
  if (!fj) return;
  fj->MoveRightEvent.Remove<&FruitCtrl2x1::MoveRight>(this);
  fj->MoveLeftEvent.Remove<&FruitCtrl2x1::MoveLeft>(this);
  fj->MoveDropEvent.Remove<&FruitCtrl2x1::Drop>(this);
}

bool FruitCtrl2x1::Movable() const {
  const engine::Vector3 p = Owner().WorldPosition();
  if (!(p.x >= 0 && p.x < width && p.y >= 0 && p.y < height)) return false;
  return !At({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
}

bool FruitCtrl2x1::InGrid(Cell cell) const { return cell.c >= 0 && cell.c < width && cell.r >= 0 && cell.r < height; }

engine::SceneObject* FruitCtrl2x1::At(Cell cell) const { return map ? (*map)[cell.c][cell.r] : nullptr; }

FruitCtrl2x1::Cell FruitCtrl2x1::LandingCell() const {
  const engine::Vector3 p = Owner().WorldPosition();
  return {std::clamp(static_cast<int>(std::lround(p.x)), 0, width - 1), static_cast<int>(std::lround(p.y))};
}

void FruitCtrl2x1::MoveDown() {
  engine::SceneObject& fruit = Owner();
  const engine::Vector3 from = fruit.WorldPosition();
  fruit.SetWorldPosition({from.x, from.y - dropSpeed * FrameTime(), from.z});
  const std::optional<int> stackTop = HighestTakenRowPassed(from.y);
  if (!stackTop && Movable()) return;

  const engine::Vector3 now = fruit.WorldPosition();
  posSpeed.x = now.x;
  if (stackTop)
    posSpeed.y = static_cast<float>(*stackTop + 1);
  else
    posSpeed.y = now.y < 0 ? 0 : std::ceil(now.y);
  fruit.SetWorldPosition(posSpeed);
  LiftOffTakenCell();
  Land();
  StateChange(2);
  const Cell cell = LandingCell();
  Merge(cell.c, cell.r);
}

// A step of more than one cell jumps over the rows between its ends; without this test a
// fast drop would tunnel through the stack. A shorter step has no such rows.
std::optional<int> FruitCtrl2x1::HighestTakenRowPassed(float fromY) const {
  const engine::Vector3 p = Owner().WorldPosition();
  if (!(p.x >= 0 && p.x < width)) return std::nullopt;
  const int col = static_cast<int>(std::floor(p.x));
  const int top = std::min(static_cast<int>(std::floor(fromY)) - 1, height - 1);
  const int bottom = static_cast<int>(std::max(std::floor(p.y), -1.0f)) + 1;
  for (int row = top; row >= bottom; --row)
    if (At({col, row})) return row;
  return std::nullopt;
}

// A centre that stopped exactly on a cell boundary snaps into the cell that blocked it; the
// fruit rests on top of that cell's fruit instead.
void FruitCtrl2x1::LiftOffTakenCell() {
  Cell cell = LandingCell();
  if (!InGrid(cell) || !At(cell)) return;
  while (InGrid(cell) && At(cell)) ++cell.r;
  posSpeed.y = static_cast<float>(cell.r);
  Owner().SetWorldPosition(posSpeed);
}

void FruitCtrl2x1::Land() {
  const Cell cell = LandingCell();
  if (!gom) return;
  if (InGrid(cell)) (*map)[cell.c][cell.r] = &Owner();
  if (std::ceil(Owner().WorldPosition().y) >= height - 2) gom->GameOverStart();
}

void FruitCtrl2x1::StateChange(int state) {
  switch (state) {
    case 0:
      isStart = true;
      StartRoutine(Scale());
      dropSpeed = kStartSpeed;
      break;
    case 1:
      dropSpeed = kMergedSpeed;
      isStart = false;
      break;
    case 2:
      SetEnabled(false);
      break;
    default:
      break;
  }
}

void FruitCtrl2x1::MoveRight() { Steer(1); }

void FruitCtrl2x1::MoveLeft() { Steer(-1); }

void FruitCtrl2x1::Steer(float dx) {
  if (moveState != 0) return;
  engine::SceneObject& fruit = Owner();
  const engine::Vector3 before = fruit.WorldPosition();
  fruit.SetWorldPosition({before.x + dx, before.y, before.z});
  if (!Movable()) fruit.SetWorldPosition(before);
}

void FruitCtrl2x1::Drop() {
  if (moveState == 2) return;
  StartRoutine(DropSpeedAdd());
}

engine::Routine FruitCtrl2x1::DropSpeedAdd() {
  co_await engine::NextFrame{};
  while (true) {  // until the fruit is switched off, which ends the routine
    dropSpeed += kDropSpeedStep;
    // Landed, the controller is disabled and nothing reads the speed again before the
    // fruit is switched off (its next showing sets it anew): the routine waits for that
    // without being resumed every frame.
    if (!Enabled()) co_await engine::Seconds{std::numeric_limits<double>::infinity()};
    co_await engine::NextFrame{};
  }
}

engine::Routine FruitCtrl2x1::Scale() {
  co_await engine::NextFrame{};
  if (!isStart) co_return;
  engine::Transform& t = Owner().transform;
  t.localScale = scaleMin;
  while (t.localScale.x < scaleStart.x - kGrownWithin) {
    t.localScale = engine::Approach(t.localScale, scaleStart, std::min(1.0f, speed * FrameTime()));
    co_await engine::NextFrame{};
  }
  t.localScale = scaleStart;
  isStart = false;
}

void FruitCtrl2x1::SetFalse() {
  Owner().SwitchOff();
  if (!Enabled()) SetEnabled(true);
}

void FruitCtrl2x1::Merge(int c, int r) {
  const int v = IntName(Owner().Name());
  if (score) score->FruitMade(v);  // it came to the board, dropped or merged
  tfList.clear();
  if (v < kTopValue) CollectEqualNeighbours(c, r);
  if (tfList.empty()) {
    // Above the top row nothing makes room any more: the board has overflowed.
    if (r >= height) {
      if (score) score->GameOver();
    } else if (gom && gom->gog) {
      gom->gog->GenerateStart();
    }
    return;
  }
  // Neighbours are found only in a board's grid: from here on the board exists.
  for (const Cell& neighbour : tfList) MergeAway(neighbour);
  SetFalse();
  DropMergedFruit(ScoreMerge(v * (1 << tfList.size())));
  if (InGrid({c, r})) (*map)[c][r] = nullptr;
  MergeDrop();
}

// Scores the full product; a win is counted and the fruit made is capped at the top value.
int FruitCtrl2x1::ScoreMerge(int n) {
  if (score) {
    score->ScoreAdd(n);
    score->FruitMade(std::min(n, kTopValue));
  }
  if (n < kTopValue) return n;
  if (score) {
    score->WinActive(0, 0, nullptr);
    score->Gua();
  }
  return kTopValue;
}

// The merged fruit takes the landed fruit's place and falls from there at once, skipping its grow-in.
void FruitCtrl2x1::DropMergedFruit(int value) {
  engine::SceneObject* merged = gom->gog ? gom->gog->Generate(value) : nullptr;
  if (!merged) return;
  merged->SetWorldPosition(Owner().WorldPosition());
  if (auto* ctrl = merged->Get<FruitCtrl2x1>()) ctrl->StateChange(1);
}

void FruitCtrl2x1::CollectEqualNeighbours(int c, int r) {
  const std::string& name = Owner().Name();
  for (const Cell cell : {Cell{c, r - 1}, Cell{c - 1, r}, Cell{c + 1, r}})
    if (InGrid(cell) && At(cell) && At(cell)->Name() == name) tfList.push_back(cell);
}

void FruitCtrl2x1::MergeAway(Cell neighbour) {
  engine::SceneObject* fruit = At(neighbour);
  if (engine::SceneObject* burst = gom->gog ? gom->gog->CreateEffect1() : nullptr) {
    if (auto* effect = burst->Get<Effect1>()) effect->SetColor(gom->gog->ColorName(IntName(fruit->Name())));
    burst->SetWorldPosition(fruit->WorldPosition());
  }
  if (gom->pm && gom->pm->am) gom->pm->am->Play(kMergeSound);
  if (auto* ctrl = fruit->Get<FruitCtrl2x1>()) ctrl->SetFalse();
  (*map)[neighbour.c][neighbour.r] = nullptr;
}

void FruitCtrl2x1::MergeDrop() {
  for (int col = 0; col < width; ++col)
    for (int row = 0; row + 1 < height; ++row) {
      std::vector<engine::SceneObject*>& column = (*map)[col];
      if (column[row] || !column[row + 1]) continue;
      column[row] = column[row + 1];
      gom->MoveAni(column[row], {static_cast<float>(col), static_cast<float>(row), 0});
      column[row + 1] = nullptr;
    }
}

int FruitCtrl2x1::IntName(std::string_view name) { return ValueFromName(name); }

}  // namespace orchard
