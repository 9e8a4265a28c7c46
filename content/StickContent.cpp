// The touch zone of every mode scene: a stick stretched over the whole canvas, added
// first so that the score display's buttons, drawn above it, still take their clicks.
#include "content/ModeScene.h"
#include "controls/FloatingJoystick1x1.h"
#include "controls/FloatingJoystick6x1.h"

namespace orchard::content {

namespace {

// A 150-pixel radius at the reference size: a thumb's comfortable reach on a phone.
constexpr Vector2 kRingSize{300, 300};
constexpr Vector2 kKnobSize{130, 130};

void AddRingAndKnob(SceneObject& stick) {
  engine::Image& ring = AddImage(stick, "Background", UiPlacement::At({0.5f, 0.5f}, kRingSize), "ui/stick_ring");
  AddImage(ring.Owner(), "Handle", UiPlacement::At({0.5f, 0.5f}, kKnobSize), "ui/stick_knob");
}

}  // namespace

void AddStick(SceneObject& canvas, StickKind kind) {
  SceneObject& stick = AddUi(canvas, "Stick", UiPlacement::Fill());
  AddRingAndKnob(stick);
  switch (kind) {
    case StickKind::FourWay:
      stick.Add<FloatingJoystick6x1>();
      break;
    case StickKind::Steering:
      stick.Add<FloatingJoystick1x1>();
      break;
  }
}

// A bare zone with its ring, stretched over whatever it is placed under; the scene that
// copies it adds the stick behaviour it wants.
void RegisterStickTemplates(engine::TemplateStore& store) {
  store.Register("UI/Stick", [](SceneObject& root) {
    root.Add<engine::RectTransform>().Fill();
    AddRingAndKnob(root);
  });
}

}  // namespace orchard::content
