#pragma once
// Building blocks of scene content: camera, canvas, UI rectangles, labels, buttons, sprites.
// Canvas units are pixels of the 1080x1920 reference screen; world units are board cells.

#include <string>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

namespace orchard::content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

inline constexpr Vector2 kReference{1080, 1920};
inline constexpr int kBackdropOrder = -100;

struct UiPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{100, 100};  // sizeDelta
  Vector2 position{0, 0};  // anchoredPosition

  // A fixed-size rectangle whose centre sits at `position` from the anchor point.
  static UiPlacement At(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
  // Stretched over the parent, inset by `margin` on every side.
  static UiPlacement Fill(float margin = 0);
};

// A camera that keeps the whole 9:16 reference view on a screen of any shape.
SceneObject& AddCamera(engine::Scene& scene, Vector3 centre, float orthographicSize, Color background);
// A 9:16 background picture behind every sprite, covering the whole screen of any shape
// without stretching (added after the camera).
SceneObject& AddBackdrop(engine::Scene& scene, const std::string& picture);
SceneObject& AddCanvas(engine::Scene& scene, const std::string& name = "Canvas");
SceneObject& AddUi(SceneObject& parent, const std::string& name, const UiPlacement& placement);
engine::Image& AddImage(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                        const std::string& picture, Color color = {});
engine::Text& AddLabel(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                       const std::string& text, float fontSize, Color color);
// A label on a plain band of `band` colour, the two one object: a text its canvas grows to
// the readable size grows its band alike, and so never spills out of it.
engine::Text& AddLabelOnBand(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                             const std::string& text, float fontSize, Color color, Color band);
// A button with a picture and, when `caption` is not empty, a child label "Text".
engine::Button& AddButton(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                          const std::string& picture, const std::string& caption = "", float fontSize = 56);
// A button the game host takes itself (app/GameHost.h), tagged kHostButtonTag: a picture
// and no button behaviour, as no tap on it reaches the scene.
inline constexpr const char* kHostButtonTag = "HostButton";
engine::Image& AddHostButton(SceneObject& parent, const std::string& name, const UiPlacement& placement,
                             const std::string& picture);
// The desktop's key help in a scene is tagged so: the host shows it only where the keys
// are told (on a touch screen, once a key has been pressed).
inline constexpr const char* kKeyHelpTag = "KeyHelp";
// The sound on/off button, "Sound"; its picture follows the mute state.
engine::Button& AddSoundButton(SceneObject& parent, const UiPlacement& placement);
engine::SpriteRenderer& AddSprite(SceneObject& object, const std::string& picture, Vector2 size, int sortingOrder,
                                  Color color = {});

}  // namespace orchard::content
