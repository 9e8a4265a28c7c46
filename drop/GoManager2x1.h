#pragma once
// The drop board manager, on the board object beside the generator.
//
// It owns the board grid, finds the board's services when it is created, hosts the column
// collapse's slides and runs the danger countdown: a landing in the top two rows starts it,
// and unless rows 8 and 9 are empty again within 5 seconds the score keeper's game-over
// sequence is called on every frame from then on.
//
// The board object must sit at the world origin, unrotated and unscaled: cell (c, r) is
// centred on world (c, r, 0) and the fruits are its children.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace orchard {

class GoGenerate1x1;
class MapManager2x1;
class PlayerManager2x1;

// map[c][r]: column 0 on the left, row 0 at the bottom; null for an empty cell.
using FruitGrid = std::vector<std::vector<engine::SceneObject*>>;

class GoManager2x1 : public engine::Behaviour {
 public:
  GoGenerate1x1* gog = nullptr;
  int width = 6;
  int height = 10;
  FruitGrid map;
  PlayerManager2x1* pm = nullptr;
  MapManager2x1* mm = nullptr;

  // The clearing check: ends the danger state once rows 8 and 9 hold no fruit.
  void IsGameOver();
  // Starts the danger countdown unless one runs.
  void GameOverStart();
  // Slides a landed fruit to `targetPos` (world), closing 3% of the gap per frame. The slide
  // belongs to the fruit: switching the fruit off ends it, so a fruit its pool hands out
  // again is never pulled towards an old target.
  void MoveAni(engine::SceneObject* tf, engine::Vector3 targetPos);

  // Seconds the latest danger countdown has accumulated.
  float OverSeconds() const { return isOver; }
  // Seconds the latest danger countdown has left before the game is over.
  float DangerSecondsLeft() const;

 protected:
  void OnCreate() override;
  void Tick(float dt) override;

 private:
  engine::Routine GameOver();
  engine::Routine Move(engine::SceneObject* tf, engine::Vector3 targetPos);

  float isOver = 0;
  engine::RoutineHandle c;
};

}  // namespace orchard
