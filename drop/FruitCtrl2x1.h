#pragma once
// The controller every drop-board fruit carries, from its grow-in to its merge.
//
// Switched on (handed out by the generator), a fruit grows in, then falls at dropSpeed; the
// steering stick moves it one column per event and its drop gesture speeds the fall up.
// When the fall is blocked the fruit snaps onto the stack (or row 0), enters the grid,
// disables its controller (no more ticks or stick events) and runs the merge step: equal
// neighbours below, left and right merge into one fruit of the doubled value, which drops
// from the landing cell and may merge again; a landing that merges nothing asks for the next
// fruit.
//
// Subscriptions: a new fruit subscribes to the stick in its start step, a reused one when it
// is switched on; it unsubscribes whenever its controller is switched off.

#include <optional>
#include <string_view>
#include <vector>

#include "drop/GoManager2x1.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace orchard {

class FloatingJoystick1x1;
class Score6x2;

class FruitCtrl2x1 : public engine::Behaviour {
 public:
  static constexpr int kTopValue = 1024;  // never merges, and no merge makes more: a win

  int moveState = 0;  // steering lock; 0 lets every stick event through
  float dropSpeed = 1.6f;

  // Inside the grid, with the cell under the fruit's centre empty.
  bool Movable() const;
  // One step of the fall; lands the fruit when it is blocked.
  void MoveDown();
  // Enters the fruit into the grid and reports a landing in the danger rows.
  void Land();
  // 0 grow in again, 1 fall at once at speed 5, 2 disable the controller (landed).
  void StateChange(int state);
  void MoveRight();
  void MoveLeft();
  void Drop();
  // Switches the fruit off (back to its pool), leaving the controller enabled for its next showing.
  void SetFalse();
  // The merge step for this fruit, just landed in cell (c, r).
  void Merge(int c, int r);
  // One collapse pass: every fruit above a one-cell gap moves down one row.
  void MergeDrop();
  static int IntName(std::string_view name);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;
  void Tick(float dt) override;

 private:
  struct Cell {
    int c, r;
  };

  engine::Routine DropSpeedAdd();
  engine::Routine Scale();
  void Subscribe();
  void Unsubscribe();
  void Steer(float dx);
  bool InGrid(Cell cell) const;
  engine::SceneObject* At(Cell cell) const;
  Cell LandingCell() const;
  std::optional<int> HighestTakenRowPassed(float fromY) const;
  void LiftOffTakenCell();
  void CollectEqualNeighbours(int c, int r);
  void MergeAway(Cell neighbour);
  int ScoreMerge(int n);
  void DropMergedFruit(int value);

  FloatingJoystick1x1* fj = nullptr;
  int width = 6;
  int height = 10;
  GoManager2x1* gom = nullptr;
  Score6x2* score = nullptr;
  bool isStart = true;
  FruitGrid* map = nullptr;
  std::vector<Cell> tfList;
  engine::Vector3 posSpeed;
  engine::Vector3 scaleStart;
  engine::Vector3 scaleMin{0.2f, 0.2f, 1};
  float speed = 7;
};

}  // namespace orchard
