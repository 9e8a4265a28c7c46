#pragma once
// The on-screen joystick control every swipe stick derives from: a touch zone (its own
// UI rectangle) with a ring and a knob. A drag sets `input`, the finger's offset from the
// ring's centre measured in ring radii on screen (length at most 1), and moves the knob
// along; the release puts both back to zero.
//
// Steps: the start step runs the start-up (a derived stick runs it first in its own);
// a pointer-down and every drag run the drag handling; a pointer-up runs the release
// handling. A scene may set the public fields before the start step. Used on its own it
// is a fixed stick: the ring stays where the scene put it.
//
// Our canvases place every rectangle under them in screen pixels whatever their render
// mode, so no conversion here goes through a camera; `camera` records the one a drag
// found, the camera a camera-drawn canvas is seen through.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ui.h"

namespace orchard {

class OnScreenStick : public engine::Behaviour, public engine::PointerHandler {
 public:
  enum class AxisOption { Both, Horizontal, Vertical };

  float handleRange = 1;  // how far the knob travels, in ring radii
  float deadZone = 0;     // inputs no longer than this count as (0, 0)
  AxisOption axisOption = AxisOption::Both;
  bool snapHorizontal = false;
  bool snapVertical = false;
  engine::RectTransform* ring = nullptr;
  engine::RectTransform* knob = nullptr;
  engine::RectTransform* ownRect = nullptr;  // found at start-up
  engine::Canvas* canvas = nullptr;          // found at start-up
  engine::Camera* camera = nullptr;
  engine::Vector2 input;

  // The input's x and y, each replaced by its snapped value when that axis snaps.
  float HorizontalValue() const;
  float VerticalValue() const;
  engine::Vector2 Values() const { return {HorizontalValue(), VerticalValue()}; }

  void OnPointerDown(const engine::PointerEvent& e) override { HandleDrag(e); }
  void OnDrag(const engine::PointerEvent& e) override { HandleDrag(e); }
  void OnPointerUp(const engine::PointerEvent&) override { HandleRelease(); }

 protected:
  void OnStart() override { StartUp(); }

  void StartUp();
  void HandleDrag(const engine::PointerEvent& e);
  void HandleRelease();
  // The ring's anchored position that puts its centre under a screen point; (0, 0) when
  // the point cannot be converted (no canvas, no own rectangle or no ring).
  engine::Vector2 ScreenPointToRingPosition(engine::Vector2 screen) const;

 private:
  enum class Axis { Horizontal, Vertical };

  engine::Canvas* FindCanvas() const;
  engine::Camera* CanvasCamera() const;
  engine::Vector2 LimitedInput(engine::Vector2 raw) const;
  float Snap(float value, Axis axis) const;
};

}  // namespace orchard
