/*
 * Resolves rectangles against their parents, fits a canvas to the screen and turns pointer presses
 * into clicks. Sizes are never stored: each query walks up the parent rectangles, so a change to
 * an ancestor shows at once in its stretched descendants. Positions are stored as local ones, so
 * Canvas::Fit must read the anchored positions before it changes any size and put them back
 * afterwards.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

// Asks the direct parent only: below an object without a rectangle, sizeDelta is the whole size
// and positions count from that object's origin.
const RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Owner().Parent();
  return parent ? parent->Get<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  const Vector2 size = (parent ? parent->Size() * (anchorMax - anchorMin) + sizeDelta : sizeDelta) * growth;
  const float smaller = std::min(size.x, size.y);
  // Enlarges both axes alike: 40 by 20 with a minimumSide of 30 becomes 60 by 30. An empty or
  // negative size stays as it is, which also avoids dividing by zero.
  if (smaller <= 0 || smaller >= minimumSide) return size;
  return size * (minimumSide / smaller);
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  return {Vector2{0, 0} - pivot * size, size};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {0, 0};
  const Rect pr = parent->LocalRect();
  // With stretched anchors the pivot picks the point between them: anchors 0 and 1 with pivot 0.5
  // give the parent's middle.
  const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return pr.min + pr.size * anchor;
}

Vector2 RectTransform::AnchoredPosition() const { return Owner().transform.localPosition.xy() - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector2 p = AnchorReference() + position;
  Owner().transform.localPosition.x = p.x;
  Owner().transform.localPosition.y = p.y;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const { return Owner().WorldMatrix().Inverse().Apply(screen); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const { return LocalRect().Contains(ScreenToLocal(screen)); }

Vector2 RectTransform::ScreenCenter() const { return Owner().WorldMatrix().Apply(LocalRect().Center()); }

void RectTransform::Fill(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With a centred pivot, a margin of 10 in a parent 100 wide leaves 80.
  sizeDelta = {-2 * margin, -2 * margin};
  SetAnchoredPosition({0, 0});
}

namespace {
void CollectRects(SceneObject& o, std::vector<RectTransform*>& out) {
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    SceneObject& child = *o.Child(i);
    if (auto* rect = child.Get<RectTransform>()) out.push_back(rect);
    CollectRects(child, out);
  }
}
}  // namespace

void Canvas::Fit(Vector2 screen, ScreenInsets safe, float density) {
  // Anchored positions are what a layout means; local positions follow the new size.
  std::vector<RectTransform*> rects;
  CollectRects(Owner(), rects);
  std::vector<Vector2> anchored;
  for (RectTransform* r : rects) anchored.push_back(r->AnchoredPosition());
  Vector2 area{screen.x - safe.left - safe.right, screen.y - safe.bottom - safe.top};
  // Insets that leave no area are ignored and the whole screen is used.
  if (area.x <= 0 || area.y <= 0) area = screen, safe = {};
  scaleFactor_ = std::min(area.x / referenceResolution.x, area.y / referenceResolution.y);
  if (scaleFactor_ <= 0) scaleFactor_ = 1;
  for (RectTransform* r : rects) {
    // Dividing by the scale turns screen pixels into canvas units.
    if (r->touchTarget) r->minimumSide = kTouchPoints * density / scaleFactor_;
    if (auto* text = r->Owner().Get<Text>()) {
      text->minimumFontSize = kTextPoints * density / scaleFactor_;
      r->growth = text->fontSize > 0 ? text->ShownFontSize() / text->fontSize : 1;
    }
  }
  SceneObject& o = Owner();
  o.transform.localPosition = {safe.left + area.x * 0.5f, safe.bottom + area.y * 0.5f, 0};
  o.transform.localScale = {scaleFactor_, scaleFactor_, 1};
  o.transform.localRotation = 0;
  if (auto* rect = o.Get<RectTransform>()) {
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = area / scaleFactor_;
  }
  // Must come last, as each anchor reference depends on the parent sizes set above.
  for (std::size_t i = 0; i < rects.size(); ++i) rects[i]->SetAnchoredPosition(anchored[i]);
}

void Button::Click() {
  if (interactable && IsSwitchedOn()) onClick.Raise();
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = true; }

void Button::OnPointerUp(const PointerEvent& e) {
  const bool inside = Owner().Get<RectTransform>() && Owner().Get<RectTransform>()->ContainsScreenPoint(e.position);
  // A press released outside the rectangle is dropped without a click.
  if (pressed_ && inside) Click();
  pressed_ = false;
}

}  // namespace engine
