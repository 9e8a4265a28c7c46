#pragma once
// A drop-board fixture scene: the board with its manager and generator, the "Player"
// locator, a steering stick, a score keeper, a sound player and the danger line with one
// warning sprite. Fruit templates "Scene2/<v>" carry only a controller; the burst template
// has just its two sprites.
//
// The generator is disabled, so no fruit arrives by itself: a test lays out its grid with
// Put and drops the fruits it wants with Spawn. Next fruits that a landing asks for still come.

#include <string>
#include <vector>

#include "controls/FloatingJoystick1x1.h"
#include "drop/FruitCtrl2x1.h"
#include "drop/GoManager2x1.h"
#include "drop/MapManager2x1.h"
#include "engine/Audio.h"
#include "score/Score6x2.h"
#include "spawn/GoGenerate1x1.h"
#include "tests/support/TestRuntime.h"

namespace drop_fixture {

// Each part of the scene can be left out, to show what the board does without it.
struct Options {
  float fps = 60;
  bool warningSprite = true;
  bool warningPicture = true;  // the warning sprite's sprite renderer
  bool player = true;          // the object tagged "Player" with its locator
  bool scoreKeeper = true;
  bool soundPlayer = true;
  bool dangerLine = true;    // the danger state's manager, with the warning sprite under it
  bool burstSprites = true;  // the burst template's "E1" and "E2"
};

class DropBoard {
 public:
  explicit DropBoard(Options options = {});

  testing_support::TestRuntime t;
  engine::SoundClip merge{"merge", 44100, {0.1f}};
  engine::SoundClip over{"over", 44100, {0.1f}};
  engine::SceneObject* board = nullptr;
  orchard::GoManager2x1* gom = nullptr;
  orchard::GoGenerate1x1* gog = nullptr;
  orchard::FloatingJoystick1x1* fj = nullptr;
  orchard::Score6x2* score = nullptr;
  orchard::MapManager2x1* mm = nullptr;

  // A landed fruit of `value` in cell (c, r).
  engine::SceneObject& Put(int value, int c, int r);
  // Fills column c from row 0 with the values, bottom first.
  void Stack(int c, const std::vector<int>& values);
  // A new fruit of `value` at world (c, y); it grows in before it falls.
  engine::SceneObject& Spawn(int value, int c, float y = 9.2f);
  // A fruit of `value` at world (c, y) that falls at the merged speed from the next frame on.
  engine::SceneObject& Falling(int value, int c, float y);

  orchard::FruitCtrl2x1& Ctrl(engine::SceneObject& fruit) const { return *fruit.Get<orchard::FruitCtrl2x1>(); }
  engine::SceneObject* At(int c, int r) const { return gom->map[c][r]; }
  int ValueAt(int c, int r) const;
  // The values of every cell, map[c][r].
  std::vector<std::vector<int>> Values() const;
  // Active fruits whose controller is on: the falling and appearing ones.
  std::vector<engine::SceneObject*> Moving() const;
  std::vector<engine::SceneObject*> ActiveBursts() const;
  int MergeSoundsLastFrame() const;
  // The next fruit the generator spawned at the top, or null.
  engine::SceneObject* NextFruit() const;
  // Steps until `fruit` has landed (its controller is off); the frames run.
  int StepUntilLanded(engine::SceneObject& fruit, int maxFrames = 2000);
  // Steps until the generator has spawned a next fruit; the frames run.
  int StepUntilNextFruit(int maxFrames = 2000);
};

}  // namespace drop_fixture
