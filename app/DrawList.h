#pragma once
// What one frame of a scene shows, in drawing order, independent of any renderer:
// first the sprites through the scene's first active camera (by sorting order, then
// scene order), then every active canvas (by its sorting order, then scene order) with
// its images and text labels in scene order; a label with an outline colour comes with
// copies in that colour, shifted around it, just before it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

namespace orchard::app {

struct DrawItem {
  enum class Kind { Picture, Text };
  Kind kind = Kind::Picture;
  engine::Affine toScreen;  // the item's local units to screen pixels (origin bottom-left, y upward)
  engine::Rect rect;        // in local units
  engine::Color color;      // the tint of a picture, the colour of a text
  std::string picture;      // Picture: asset name, "" for a plain rectangle
  std::string text;         // Text: the label, drawn centred vertically in rect
  float fontSize = 0;       // Text: in local units
  engine::Text::Align align = engine::Text::Align::Center;
  bool bold = false;

  // The on-screen length in pixels of the rectangle's horizontal and vertical sides.
  engine::Vector2 PixelSize() const;
  // How many screen pixels one local unit spans, on average over both axes.
  float PixelsPerUnit() const;
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  engine::Color background{0, 0, 0, 1};  // the camera's; black without one
  std::vector<DrawItem> items;
  std::vector<DrawItem> spare;  // items of an earlier frame, kept for the storage of their strings
  std::uint64_t roomFor = 0;    // the scene tree (Scene::TreeVersion) it has items enough for
};

// Whether the two lists draw the same frame: the same background and items.
bool ShowsTheSame(const DrawList& a, const DrawList& b);

DrawList BuildDrawList(engine::Scene& scene, engine::Vector2 screenSize);
// Builds the list anew in `list`, reusing its storage: drawn every frame, it allocates
// nothing once it has grown to the scene.
void BuildDrawList(engine::Scene& scene, engine::Vector2 screenSize, DrawList& list);

}  // namespace orchard::app
