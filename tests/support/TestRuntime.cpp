/*
 * Drives a runtime by hand in whole frames of one fixed length, 1/60 s by default. Load comes
 * first, since it registers and starts the scene; pointer calls then only queue input, which takes
 * effect when Step or StepUntil runs a frame.
 */
#include "tests/support/TestRuntime.h"

namespace testing_support {

using engine::Runtime;

TestRuntime::TestRuntime(float fps) : dt(1.0f / fps) {}

engine::Scene& TestRuntime::Load(std::function<void(engine::Scene&)> build, const std::string& name) {
  runtime.RegisterScene(name, std::move(build));
  runtime.Start(name);
  return Scene();
}

void TestRuntime::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime.RunFrame(dt);
}

// The condition is tested before each frame, so one that already holds runs none and gives 0. A
// result of maxFrames does not tell whether it held in the end.
int TestRuntime::StepUntil(const std::function<bool()>& done, int maxFrames) {
  int n = 0;
  while (!done() && n < maxFrames) {
    runtime.RunFrame(dt);
    ++n;
  }
  return n;
}

void TestRuntime::Down(float x, float y, int pointer) {
  runtime.QueuePointer(Runtime::PointerPhase::Down, {pointer, {x, y}});
}
void TestRuntime::Drag(float x, float y, int pointer) {
  runtime.QueuePointer(Runtime::PointerPhase::Drag, {pointer, {x, y}});
}
void TestRuntime::Up(float x, float y, int pointer) {
  runtime.QueuePointer(Runtime::PointerPhase::Up, {pointer, {x, y}});
}

std::vector<std::string> TestRuntime::SoundsLastFrame() const {
  std::vector<std::string> names;
  // With any other kind of audio sink the cast gives null and the list stays empty.
  if (auto* rec = dynamic_cast<engine::RecordingSink*>(&const_cast<Runtime&>(runtime).Audio()))
    for (const auto* clip : rec->played) names.push_back(clip->name);
  return names;
}

}  // namespace testing_support
