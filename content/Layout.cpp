/*
 * Creates scene objects and attaches their engine behaviours, so that scene builders deal in
 * placements, pictures and colours. UI children go through AddUi, which turns a UiPlacement into a
 * RectTransform; AddImage and AddLabel put one behaviour on the result, and buttons and banded
 * labels build on those two. What comes back is the new object or its main behaviour, whose
 * Owner() leads to the object for further children or settings.
 */
#include "content/Layout.h"

#include "content/ShapedBackdrop.h"
#include "content/Sounds.h"
#include "shell/ButtonFeel.h"
#include "shell/SoundButton.h"

namespace orchard::content {

// Equal anchors make `size` the full size. Positive y points up, so anchor {0.5, 1} with position
// {0, -85} puts the centre 85 pixels under the middle of the parent's top edge.
UiPlacement UiPlacement::At(Vector2 anchor, Vector2 size, Vector2 position) {
  return {anchor, anchor, {0.5f, 0.5f}, size, position};
}

UiPlacement UiPlacement::Fill(float margin) {
  // With the anchors at the parent's corners the size is a difference from the parent's: a margin
  // of 10 in a parent 1080 wide gives -20, so 1060, with 10 free on each side.
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * margin, -2 * margin}, {0, 0}};
}

SceneObject& AddCamera(engine::Scene& scene, Vector3 centre, float orthographicSize, Color background) {
  SceneObject& object = scene.CreateObject("Main Camera");
  object.transform.localPosition = centre;
  auto& camera = object.Add<engine::Camera>();
  // Half the view's height in world units: 7 shows 14 units, and about 7.9 across at 9:16.
  camera.orthographicSize = orthographicSize;
  camera.keptAspect = kReference.x / kReference.y;
  camera.background = background;
  return object;
}

SceneObject& AddBackdrop(engine::Scene& scene, const std::string& picture) {
  SceneObject& object = scene.CreateObject("Background");
  // Only the shape counts: the cover scales it to the screen.
  AddSprite(object, picture, {kReference.x / kReference.y, 1}, kBackdropOrder);
  auto& shaped = object.Add<ShapedBackdrop>();  // before the cover, which fits the shape it picks
  shaped.portrait = picture;
  // A name derived by rule: "ui/bg_menu" also calls for "ui/bg_menu_wide", so a new backdrop needs
  // both pictures.
  shaped.wide = picture + "_wide";
  shaped.portraitShape = kReference;
  object.Add<engine::ScreenCover>();
  return object;
}

SceneObject& AddCanvas(engine::Scene& scene, const std::string& name) {
  SceneObject& object = scene.CreateObject(name);
  auto& rect = object.Add<engine::RectTransform>();
  rect.sizeDelta = kReference;
  object.Add<engine::Canvas>().referenceResolution = kReference;
  return object;
}

SceneObject& AddUi(SceneObject& parent, const std::string& name, const UiPlacement& p) {
  SceneObject& object = parent.AddChild(name);
  auto& rect = object.Add<engine::RectTransform>();
  rect.anchorMin = p.anchorMin;
  rect.anchorMax = p.anchorMax;
  rect.pivot = p.pivot;
  rect.sizeDelta = p.size;
  rect.SetAnchoredPosition(p.position);
  return object;
}

engine::Image& AddImage(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                        const std::string& picture, Color color) {
  auto& image = AddUi(parent, name, placement).Add<engine::Image>();
  image.picture = picture;
  image.color = color;
  return image;
}

engine::Text& AddLabel(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                       const std::string& text, float fontSize, Color color) {
  auto& label = AddUi(parent, name, placement).Add<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Text& AddLabelOnBand(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                             const std::string& text, float fontSize, Color color, Color band) {
  engine::Text& label = AddLabel(parent, name, placement, text, fontSize, color);
  label.Owner().Add<engine::Image>().color = band;  // a list draws an object's image under its text
  return label;
}

engine::Button& AddButton(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                          const std::string& picture, const std::string& caption, float fontSize) {
  engine::Image& image = AddImage(parent, name, placement, picture);
  SceneObject& object = image.Owner();
  // The caption is a child added later; the touch area is this object's own rectangle.
  object.Get<engine::RectTransform>()->touchTarget = true;
  auto& button = object.Add<engine::Button>();
  object.Add<engine::SoundSource>();
  // Takes the address of what ClickSound() returns, so that object must outlive the button.
  object.Add<ButtonFeel>().click = &ClickSound();
  if (!caption.empty()) AddLabel(object, "Text", UiPlacement::Fill(), caption, fontSize, Color{1, 1, 1, 1}).bold = true;
  return button;
}

engine::Image& AddHostButton(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                             const std::string& picture) {
  // Built on AddImage, not AddButton, so it gets no Button, SoundSource or ButtonFeel; the touch
  // target therefore has to be set here.
  engine::Image& image = AddImage(parent, name, placement, picture);
  image.Owner().tag = kHostButtonTag;
  image.Owner().Get<engine::RectTransform>()->touchTarget = true;
  return image;
}

engine::Button& AddSoundButton(SceneObject& parent, const UiPlacement& placement) {
  engine::Button& button = AddButton(parent, "Sound", placement, "ui/button_sound_on");
  button.Owner().Add<SoundButton>();
  return button;
}

engine::SpriteRenderer& AddSprite(SceneObject& object, const std::string& picture, Vector2 size, int sortingOrder,
                                  Color color) {
  // The renderer goes on the given object itself, so the object's own position and scale apply to
  // the picture; callers add a child first when the sprite needs its own.
  auto& sprite = object.Add<engine::SpriteRenderer>();
  sprite.picture = picture;
  sprite.size = size;
  sprite.sortingOrder = sortingOrder;
  sprite.color = color;
  return sprite;
}

}  // namespace orchard::content
