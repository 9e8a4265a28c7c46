#pragma once
// The UI layer: a canvas that maps its reference resolution onto the screen, rectangle
// transforms, buttons, text labels and images, and pointer handling.
//
// Screen space is in pixels with the origin at the bottom-left and y upward. A canvas
// root is placed so that world coordinates of every object under it are screen pixels:
// its local scale is the scale factor and it is centred on the screen.
//
// Pointer contract: a pointer-down goes to the topmost active rectangle under the
// pointer that handles pointers (last in scene order); drags and the pointer-up of that
// pointer go to the same handler. A click is a down and an up on the same button with
// the up inside its rectangle.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class Camera;

struct Rect {
  Vector2 min, size;
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  Vector2 Center() const { return min + size * 0.5f; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Placement of a UI object inside its parent's rectangle. The object's local position
// is its pivot point relative to the parent's pivot point; anchoredPosition is the same
// point measured from the anchor reference point.
class RectTransform : public Behaviour {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  // A finger aims at it (a button): on a screen of known density its canvas keeps it a
  // fingertip across, by minimumSide.
  bool touchTarget = false;
  // The smaller side is never less than this (in canvas units): both sides grow alike,
  // about the pivot.
  float minimumSide = 0;
  // Both sides grown alike by this, about the pivot: a label whose text its canvas made
  // larger than laid out keeps its lines as they were.
  float growth = 1;

  Vector2 Size() const;
  Rect LocalRect() const;  // in own local coordinates: pivot at the origin
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // Screen (world) point to own local coordinates.
  Vector2 ScreenToLocal(Vector2 screen) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  Vector2 ScreenCenter() const;

  // Stretches to fill the parent, optionally inset by a margin in canvas units.
  void Fill(float margin = 0);

 private:
  const RectTransform* ParentRect() const;
  Vector2 AnchorReference() const;
};

// The bands along the screen's edges that a phone keeps for itself (a notch, rounded
// corners, a gesture bar), in screen pixels.
struct ScreenInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class Canvas : public Behaviour {
 public:
  enum class RenderMode { Overlay, ScreenSpaceCamera, World };
  Vector2 referenceResolution{1080, 1920};
  RenderMode renderMode = RenderMode::Overlay;
  Camera* camera = nullptr;
  int sortingOrder = 0;

  // On a screen of known density (`density` screen pixels per point, a CSS pixel in a
  // browser; 0 where it is not known) a button is never smaller than a fingertip in its
  // smaller side, and no text is smaller than can be read.
  static constexpr float kTouchPoints = 44;
  static constexpr float kTextPoints = 12;

  float ScaleFactor() const { return scaleFactor_; }
  // Fits the canvas root to the screen inside its insets (the safe area): the reference
  // resolution fits inside it whole, and the root's rectangle is that area, so anchors at
  // its edges keep clear of the insets. Insets that leave no area are ignored.
  void Fit(Vector2 screenSize, ScreenInsets safe = {}, float density = 0);

 private:
  float scaleFactor_ = 1;
};

struct PointerEvent {
  int pointer = 0;
  Vector2 position;       // screen pixels
  bool fromKeys = false;  // a key acting out a finger: no finger is on the screen
};

// Implemented by behaviours that take pointer input.
class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

class Button : public Behaviour, public PointerHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  // Raises onClick when the button is interactable and switched on.
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent& e) override;
  // Between a pointer-down on the button and its pointer-up.
  bool Pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

class Text : public Behaviour {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 48;        // canvas units
  float minimumFontSize = 0;  // canvas units: set by its canvas on a screen of known density
  Color color{0.2f, 0.2f, 0.2f, 1};
  Align align = Align::Center;
  bool bold = false;
  Color outline{0, 0, 0, 0};  // a rim drawn around the letters; transparent: none
  // Only shown, written and read by no rule (a panel's word on why the game ended): a
  // record of what the rules show leaves it out.
  bool decoration = false;

  float ShownFontSize() const { return fontSize > minimumFontSize ? fontSize : minimumFontSize; }
};

class Image : public Behaviour {
 public:
  std::string picture;  // asset name, "" for a plain rectangle
  Color color;
};

}  // namespace engine
