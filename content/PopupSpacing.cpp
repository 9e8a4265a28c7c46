#include "content/PopupSpacing.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace orchard::content {

namespace {

engine::SceneObject* Label(const engine::SceneObject& popup) { return popup.Child("ScorePlus"); }

// The label's box in the parent's units: the pop-up's place plus the label's drop.
engine::Rect DrawnBox(const engine::SceneObject& popup) {
  const auto* rect = popup.Get<engine::RectTransform>();
  const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{};
  const engine::SceneObject* label = Label(popup);
  const engine::Vector3 at =
      popup.transform.localPosition + (label ? label->transform.localPosition : engine::Vector3{});
  return {engine::Vector2{at.x, at.y} - size * 0.5f, size};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
         b.min.y < a.min.y + a.size.y;
}

}  // namespace

void PopupSpacing::OnSwitchedOn() {
  engine::SceneObject* label = Label(Owner());
  const engine::SceneObject* parent = Owner().Parent();
  if (!label || !parent) return;
  label->transform.localPosition.y = 0;
  // Each pass moves the label below one box it touches; as many passes as there are boxes.
  for (std::size_t pass = 0; pass < parent->ChildCount(); ++pass) {
    bool moved = false;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      const engine::SceneObject& other = *parent->Child(i);
      if (&other == &Owner() || !other.IsActive() || !other.Get<PopupSpacing>()) continue;
      const engine::Rect mine = DrawnBox(Owner()), theirs = DrawnBox(other);
      if (!Overlap(mine, theirs)) continue;
      label->transform.localPosition.y -= mine.min.y + mine.size.y - theirs.min.y;
      moved = true;
    }
    if (!moved) return;
  }
}

}  // namespace orchard::content
