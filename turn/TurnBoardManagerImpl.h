#pragma once
// The shared board manager code; included by each board's manager source, which
// instantiates it together with the board's spawner, mover and shadow headers.

#include <algorithm>
#include <cmath>

#include "controls/FloatingJoystick6x1.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "score/Score6x2.h"
#include "shell/AudioManager.h"
#include "spawn/ValueLadder.h"
#include "turn/MapCtrl6x2.h"
#include "turn/PlayerManager6x2.h"
#include "turn/TurnBoardManager.h"

namespace orchard {

namespace turn_board {

inline constexpr float kInitialFillDelay = 0.5f;
inline constexpr double kCheckInterval = 5;
inline constexpr int kMergeSound = 0;

}  // namespace turn_board

template <class Rules>
TurnBoardManager<Rules>::TurnBoardManager() {
  NameOperation("GenerateStart", [this] { GenerateStart(); });
}

template <class Rules>
void TurnBoardManager<Rules>::OnCreate() {
  gog = Owner().template Get<Spawner>();
  if (gog) {
    gog->boardMap = &map;
    gog->startShrinkIn = [](engine::SceneObject& tile) {
      if (auto* shadow = ShadowOf<typename Rules::Shadow>(tile)) shadow->GenerateNew();
    };
  }
  map = {};
  mapCopy = {};
  TFMapList();
  engine::SceneObject* player = GetScene().FindTagged("Player");
  pm = player ? player->Get<PlayerManager6x2>() : nullptr;
  mc = GetScene().template FindBehaviour<MapCtrl6x2>();
}

template <class Rules>
void TurnBoardManager<Rules>::OnStart() {
  if (pm) {
    fj = pm->fj;
    score = pm->score;
  }
  if (fj) {
    fj->MoveUpEvent.Add<&TurnBoardManager::MoveUp>(this);
    fj->MoveDownEvent.Add<&TurnBoardManager::MoveDown>(this);
    fj->MoveLeftEvent.Add<&TurnBoardManager::MoveLeft>(this);
    fj->MoveRightEvent.Add<&TurnBoardManager::MoveRight>(this);
  }
  StartRoutine(CheckMap());
  CallLater("GenerateStart", turn_board::kInitialFillDelay);
}

template <class Rules>
void TurnBoardManager<Rules>::Tick(float) {
  if (IsIdle()) Merry();
}

template <class Rules>
void TurnBoardManager<Rules>::MoveUp() {
  MoveMap(0, 1);
}
template <class Rules>
void TurnBoardManager<Rules>::MoveDown() {
  MoveMap(1, 0);
}
template <class Rules>
void TurnBoardManager<Rules>::MoveLeft() {
  MoveMap(0, 0);
}
template <class Rules>
void TurnBoardManager<Rules>::MoveRight() {
  MoveMap(1, 1);
}

template <class Rules>
void TurnBoardManager<Rules>::MoveMap(int x, int y) {
  if (IsIdle()) ChangPos(x, y);
}

template <class Rules>
void TurnBoardManager<Rules>::ChangPos(int c, int r) {
  if (c < 0 || c + 1 >= kBoardSize || r < 0 || r + 1 >= kBoardSize) return;  // names no block
  turn_board::TurnBlock(map, c, r);
  turn_board::TurnBlock(winRefillPending, c, r);
  MapCopy();
  const TileCell block[] = {{c, r}, {c, r + 1}, {c + 1, r}, {c + 1, r + 1}};
  for (const TileCell cell : block) {
    engine::SceneObject* tile = map[cell.x][cell.y];
    // A tile a win switched off stays where it was drawn; only its cell's reference turns.
    if (!tile || winRefillPending[cell.x][cell.y]) continue;
    if (auto* mover = tile->Get<typename Rules::Mover>())
      mover->ChangeState(Rules::Mover::kTurnMotion, CellPosition(cell.x, cell.y));
  }
}

template <class Rules>
void TurnBoardManager<Rules>::MapCopy() {
  mapCopy = map;
}

template <class Rules>
void TurnBoardManager<Rules>::TFMapList() {
  tfMapList.assign(turn_board::kMergeScanOrder.begin(), turn_board::kMergeScanOrder.end());
}

template <class Rules>
int TurnBoardManager<Rules>::IntName(std::string_view name) {
  return ValueFromName(name);
}

template <class Rules>
engine::SceneObject* TurnBoardManager<Rules>::MergeableTile(int c, int r) const {
  return OnBoard(c, r) && !winRefillPending[c][r] ? mapCopy[c][r] : nullptr;
}

template <class Rules>
void TurnBoardManager<Rules>::CheckTF(TileCell item) {
  merryList.clear();
  const auto tileAt = [this](TileCell cell) { return MergeableTile(cell.x, cell.y); };
  const auto same = [](const engine::SceneObject* a, const engine::SceneObject* b) { return a->Name() == b->Name(); };
  for (const TileCell n : turn_board::MergingNeighbours(item, tileAt, same)) merryList.push_back(tileAt(n));
}

template <class Rules>
void TurnBoardManager<Rules>::Merry() {
  for (const TileCell p : tfMapList) {
    CheckTF(p);
    if (!merryList.empty()) MergeInto(p);
  }
}

template <class Rules>
void TurnBoardManager<Rules>::MergeInto(TileCell p) {
  engine::SceneObject* absorbing = map[p.x][p.y];
  absorbing->SwitchOff();
  mapCopy[p.x][p.y] = nullptr;
  int merged = IntName(absorbing->Name());
  for (std::size_t i = 0; i < merryList.size(); ++i) merged *= 2;

  if (score) {
    score->ScoreAdd(merged);
    score->FruitMade(std::min(merged, Rules::kWinValue));  // a win's fruit goes, but was reached
  }
  if (mc) mc->ScaleChange();
  if (pm && pm->am) pm->am->Play(turn_board::kMergeSound);

  if (merged >= Rules::kWinValue) {
    OpenWinPanel(p);
  } else {
    engine::SceneObject* result = gog ? Rules::NewMergedTile(*gog, merged, p.x, p.y) : nullptr;
    // A second shrink-in beside the spawner's: the two together make it end sooner.
    if (auto* shadow = result ? ShadowOf<typename Rules::Shadow>(*result) : nullptr) shadow->GenerateNew();
    map[p.x][p.y] = result;
  }
  SendAbsorbedTilesFlying(p);
}

// No tile is made: the switched-off tile keeps the cell until the panel closes.
template <class Rules>
void TurnBoardManager<Rules>::OpenWinPanel(TileCell p) {
  winRefillPending[p.x][p.y] = true;
  if (!score) return;
  score->WinActive(p.x, p.y, [this](int, int) { RefillWinningCells(); });
  score->Gua();
}

template <class Rules>
void TurnBoardManager<Rules>::SendAbsorbedTilesFlying(TileCell p) {
  for (engine::SceneObject* absorbed : merryList) {
    const engine::Vector3 at = absorbed->WorldPosition();
    const int c = static_cast<int>(std::lround(at.x));
    const int r = static_cast<int>(std::lround(at.y));
    if (OnBoard(c, r)) {
      map[c][r] = nullptr;
      mapCopy[c][r] = nullptr;
    }
    if (auto* mover = absorbed->Get<typename Rules::Mover>())
      mover->ChangeState(Rules::Mover::kMergeFlight, CellPosition(p.x, p.y));
  }
}

// The panel hands back the cell where the win happened, but turns may have carried the
// switched-off tile elsewhere since, and a newer win's panel replaces an older callback:
// so every cell still holding such a tile is refilled here.
template <class Rules>
void TurnBoardManager<Rules>::RefillWinningCells() {
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r) {
      if (!winRefillPending[c][r]) continue;
      winRefillPending[c][r] = false;
      mapCopy[c][r] = nullptr;
      Generate6x2(c, r);
    }
}

template <class Rules>
void TurnBoardManager<Rules>::GenerateStart() {
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r) Generate6x2(c, r);
}

template <class Rules>
void TurnBoardManager<Rules>::Generate6x2(int c, int r) {
  if (!OnBoard(c, r) || !gog) return;
  gog->GenerateDelay(Check(c, r), c, r);
}

// Redraws until no neighbour in the board grid (settled or not, a win's switched-off
// tile included) has the value; at most four of the six drawable values are excluded.
template <class Rules>
int TurnBoardManager<Rules>::Check(int c, int r) {
  for (;;) {
    const int value = GetIndex();
    for (const TileCell n : turn_board::NeighboursOf(c, r))
      if (engine::SceneObject* tile = map[n.x][n.y]) tfList.push_back(tile);
    int equal = 0;
    for (engine::SceneObject* tile : tfList)
      if (IntName(tile->Name()) == value) ++equal;
    if (equal == 0) return value;
  }
}

template <class Rules>
int TurnBoardManager<Rules>::GetIndex() {
  tfList.clear();
  const int k =
      engine::Rng().Int(Rules::kFirstDraw, Rules::kFirstDraw + static_cast<int>(Rules::kNewTileValues.size()));
  return Rules::kNewTileValues[static_cast<std::size_t>(k - Rules::kFirstDraw)];
}

template <class Rules>
engine::Routine TurnBoardManager<Rules>::CheckMap() {
  for (;;) {
    co_await engine::Seconds{turn_board::kCheckInterval};
    if (!BoardIsStuck()) continue;
    // The board is not looked at again: the game ends even if a merge frees it meanwhile.
    co_await engine::Seconds{turn_board::kCheckInterval};
    GameOver();
    co_return;
  }
}

// Stuck: full, and no two tiles anywhere share a value.
template <class Rules>
bool TurnBoardManager<Rules>::BoardIsStuck() {
  checkList.clear();
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r) checkList.push_back(map[c][r]);
  for (std::size_t i = 0; i < checkList.size(); ++i)
    for (std::size_t j = i + 1; j < checkList.size(); ++j) {
      const engine::SceneObject* a = checkList[i];
      const engine::SceneObject* b = checkList[j];
      if (!a || !b || a->Name() == b->Name()) return false;
    }
  return true;
}

template <class Rules>
void TurnBoardManager<Rules>::GameOver() {
  if (score) score->GameOver();
}

}  // namespace orchard
