#pragma once
// The on-screen joystick control every swipe stick derives from: a touch zone (its own
// UI rectangle) with a ring and a knob. A drag sets `input`, the finger's offset from the
// ring's centre measured in ring radii on screen (length at most 1), and moves the knob
// along; the release puts both back to zero.
//
// Steps: the start step runs the start-up (a derived stick runs it first in its own);
// a pointer-down begins a press and runs the drag handling, as every drag of the press
// does; the pointer-up ends the press and runs the release handling. A stick switched
// off or disabled during a press ends it there, at the finger's last position, as its
// pointer-up would, and ignores that finger from then on. Derived sticks change what a
// press does through BeginPress, MovePress and EndPress. A scene may set the public
// fields before the start step. Used on its own it is a fixed stick: the ring stays
// where the scene put it.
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

  // A finger is down on the stick and its press has not ended.
  bool Pressed() const { return pressed_; }

  void OnPointerDown(const engine::PointerEvent& e) final;
  void OnDrag(const engine::PointerEvent& e) final;
  void OnPointerUp(const engine::PointerEvent& e) final;

 protected:
  void OnStart() override { StartUp(); }
  void OnSwitchedOff() override;  // ends a press; a derived stick that overrides it calls it

  virtual void BeginPress(const engine::PointerEvent& e) { HandleDrag(e); }
  virtual void MovePress(const engine::PointerEvent& e) { HandleDrag(e); }
  virtual void EndPress(const engine::PointerEvent&) { HandleRelease(); }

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

  bool pressed_ = false;
  engine::PointerEvent lastSeen_;  // the press's latest position, where a switch-off ends it
};

}  // namespace orchard
