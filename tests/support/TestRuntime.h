#pragma once
// A runtime for behaviour tests: fixed frame time, a fixture scene built by the test,
// and whole-frame steps, so a test can say "ends on frame 17" and mean it.

#include <functional>
#include <string>

#include "engine/Runtime.h"

namespace testing_support {

class TestRuntime {
 public:
  explicit TestRuntime(float fps = 60);

  engine::Runtime runtime;
  float dt;

  // Registers `build` as the scene "Fixture" (or `name`) and loads it at once.
  engine::Scene& Load(std::function<void(engine::Scene&)> build, const std::string& name = "Fixture");
  engine::Scene& Scene() const { return *runtime.ActiveScene(); }

  void Step(int frames = 1);
  // Steps until `done` holds or `maxFrames` have run; the number of frames run.
  int StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

  // Pointer input, delivered at the start of the next frame.
  void Down(float x, float y, int pointer = 0);
  void Drag(float x, float y, int pointer = 0);
  void Up(float x, float y, int pointer = 0);

  // Sounds played in the last frame, by clip name.
  std::vector<std::string> SoundsLastFrame() const;
};

}  // namespace testing_support
