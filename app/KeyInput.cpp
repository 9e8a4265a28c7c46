/*
 * Turns key presses into queued pointer events aimed at one rectangle of the active scene. Press
 * sends an arrow to Begin, which finds the rectangle, queues the Down and stores a Gesture;
 * Release merely marks that gesture, and BeforeFrame ends it once it has had its frame. The caller
 * has to run BeforeFrame ahead of each frame, or a gesture stays open until another arrow replaces
 * it.
 */
#include "app/KeyInput.h"

#include <algorithm>

#include "controls/FloatingJoystick1x1.h"
#include "shell/SceneNames.h"

namespace orchard::app {

namespace {

using Phase = engine::Runtime::PointerPhase;
using engine::Vector2;

// The scene is dereferenced unchecked, so Begin tests ActiveScene first. An active "Stick" without
// a RectTransform does not count as found.
engine::RectTransform* FindStick(engine::Runtime& runtime) {
  engine::Scene& scene = *runtime.ActiveScene();
  engine::RectTransform* stick = nullptr;
  scene.FindObject([&stick](const engine::SceneObject& object) {
    if (object.Name() == "Stick" && object.IsActive()) stick = object.Get<engine::RectTransform>();
    return stick != nullptr;
  });
  if (stick) return stick;
  const Vector2 centre = runtime.ScreenSize() * 0.5f;
  const auto& handlers = scene.PointerHandlers();
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    engine::Behaviour* b = *it;
    if (dynamic_cast<engine::Button*>(b) || !b->IsSwitchedOn()) continue;
    if (auto* rect = b->Owner().Get<engine::RectTransform>(); rect && rect->ContainsScreenPoint(centre)) return rect;
  }
  return nullptr;
}

// The distance that pushes a steering stick's knob to the rim of its ring, wherever the
// ring is sized: half the ring's width on screen, at least a swipe.
float HeldDistance(const engine::RectTransform& stick) {
  const engine::SceneObject* ring = stick.Owner().Child("Background");
  const auto* rect = ring ? ring->Get<engine::RectTransform>() : nullptr;
  if (!rect) return KeyGestures::kSwipeDistance;
  // Only the linear part of the matrix is applied, so scale counts and position does not. A ring
  // 300 wide at scale 2 gives 300; one 100 wide at scale 1 gives 50, which the next line raises to
  // 200.
  const float radius = ring->WorldMatrix().ApplyLinear({rect->Size().x * 0.5f, 0}).Length();
  return std::max(KeyGestures::kSwipeDistance, radius);
}

Vector2 Direction(Key arrow) {
  switch (arrow) {
    case Key::Left:
      return {-1, 0};
    case Key::Right:
      return {1, 0};
    case Key::Up:
      return {0, 1};
    default:
      return {0, -1};
  }
}

bool IsArrow(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  if (name == "Left") return Key::Left;
  if (name == "Right") return Key::Right;
  if (name == "Up") return Key::Up;
  if (name == "Down") return Key::Down;
  if (name == "Escape") return Key::Escape;
  if (name == "M") return Key::Mute;
  if (name == "F11") return Key::FullScreen;
  return std::nullopt;
}

std::string KeyNames() { return "Left, Right, Up, Down, Escape, M, F11"; }

bool KeyGestures::Press(Key key, engine::Runtime& runtime) {
  if (IsArrow(key)) {
    Begin(key, runtime);
  } else if (key == Key::Escape) {
    if (runtime.ActiveSceneName() == scenes::kMenu) return true;
    runtime.LoadScene(scenes::kMenu);
  } else if (key == Key::Mute) {
    runtime.SetMuted(!runtime.Muted());
  }
  return false;
}

void KeyGestures::Begin(Key arrow, engine::Runtime& runtime) {
  // The old gesture's Up must be queued before the new Down, since both use the same pointer
  // number.
  if (gesture_) End(runtime);
  engine::RectTransform* stick = runtime.ActiveScene() ? FindStick(runtime) : nullptr;
  if (!stick) return;
  const bool held = stick->Owner().Get<FloatingJoystick1x1>() != nullptr;
  // This test follows End, so Up pressed while Left is held still lifts the finger but starts
  // nothing.
  if (held && arrow == Key::Up) return;
  const Vector2 start = stick->ScreenCenter();
  const Vector2 end = start + Direction(arrow) * (held ? HeldDistance(*stick) : kSwipeDistance);
  Send(runtime, Phase::Down, start);
  if (held) Send(runtime, Phase::Drag, end);
  gesture_ = Gesture{arrow, held, end};
}

void KeyGestures::End(engine::Runtime& runtime) {
  if (!gesture_->held) Send(runtime, Phase::Drag, gesture_->end);
  Send(runtime, Phase::Up, gesture_->end);
  gesture_.reset();
}

void KeyGestures::Send(engine::Runtime& runtime, Phase phase, Vector2 at) const {
  // Dropping events here alone lets the gesture's state and frame count advance while quiet.
  if (!quiet_) runtime.QueuePointer(phase, {pointer_, at, true});
}

void KeyGestures::Release(Key key, engine::Runtime&) {
  // The key is compared because the gesture may have changed hands: Left down, Right down, Left up
  // leaves Right held.
  if (gesture_ && gesture_->key == key) gesture_->released = true;
}

void KeyGestures::BeforeFrame(engine::Runtime& runtime) {
  if (!gesture_) return;
  // A press stores framesRun 0, the first call raises it to 1 and the second may end the gesture,
  // so one frame runs in between.
  if (gesture_->framesRun >= 1 && (!gesture_->held || gesture_->released)) {
    End(runtime);
    return;
  }
  ++gesture_->framesRun;
}

}  // namespace orchard::app
