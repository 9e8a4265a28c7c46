#include "app/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace orchard::app {

using engine::Affine;
using engine::Vector2;

Vector2 DrawItem::PixelSize() const {
  return {toScreen.ApplyLinear({rect.size.x, 0}).Length(), toScreen.ApplyLinear({0, rect.size.y}).Length()};
}

float DrawItem::PixelsPerUnit() const { return std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c)); }

namespace {

// World units to screen pixels as the camera sees them.
Affine CameraMatrix(const engine::Camera& camera, Vector2 screen) {
  const float ppu = camera.PixelsPerUnit(screen);
  const engine::Vector3 eye = camera.Owner().WorldPosition();
  return {ppu, 0, 0, ppu, screen.x * 0.5f - eye.x * ppu, screen.y * 0.5f - eye.y * ppu};
}

bool Visible(const engine::Color& c) { return c.a > 0; }

void AddSprites(engine::Scene& scene, Vector2 screen, const engine::Camera& camera, DrawList& list) {
  std::vector<engine::SpriteRenderer*> sprites = scene.FindBehaviours<engine::SpriteRenderer>();
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
  const Affine view = CameraMatrix(camera, screen);
  for (const engine::SpriteRenderer* sprite : sprites) {
    if (!Visible(sprite->color)) continue;
    DrawItem item;
    item.toScreen = view * sprite->Owner().WorldMatrix();
    item.rect = {sprite->size * -0.5f, sprite->size};
    item.color = sprite->color;
    item.picture = sprite->picture;
    list.items.push_back(std::move(item));
  }
}

// A text's rim: copies in the rim colour, shifted a little each way, drawn before the text.
void AddOutline(const DrawItem& text, const engine::Color& color, DrawList& list) {
  static constexpr Vector2 kWays[] = {{0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f},
                                      {1, 0},       {-1, 0},       {0, 1},        {0, -1}};
  const float reach = text.fontSize * 0.05f;
  for (const Vector2 way : kWays) {
    DrawItem rim = text;
    rim.rect.min = rim.rect.min + way * reach;
    rim.color = color;
    list.items.push_back(std::move(rim));
  }
}

void AddUiObject(const engine::SceneObject& object, DrawList& list) {
  const auto* rect = object.Get<engine::RectTransform>();
  if (!rect) return;
  const Affine toScreen = object.WorldMatrix();
  const engine::Rect local = rect->LocalRect();
  if (const auto* image = object.Get<engine::Image>(); image && image->Enabled() && Visible(image->color)) {
    DrawItem item;
    item.toScreen = toScreen;
    item.rect = local;
    item.color = image->color;
    item.picture = image->picture;
    list.items.push_back(std::move(item));
  }
  if (const auto* text = object.Get<engine::Text>();
      text && text->Enabled() && !text->text.empty() && Visible(text->color)) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.toScreen = toScreen;
    item.rect = local;
    item.color = text->color;
    item.text = text->text;
    item.fontSize = text->fontSize;
    item.align = text->align;
    item.bold = text->bold;
    if (Visible(text->outline)) AddOutline(item, text->outline, list);
    list.items.push_back(std::move(item));
  }
}

// The canvas's active subtree in scene order; a canvas nested inside is drawn on its own turn.
void AddCanvasTree(const engine::SceneObject& object, DrawList& list) {
  AddUiObject(object, list);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::SceneObject& child = *object.Child(i);
    if (child.IsOwnActive() && !child.Get<engine::Canvas>()) AddCanvasTree(child, list);
  }
}

}  // namespace

DrawList BuildDrawList(engine::Scene& scene, Vector2 screenSize) {
  DrawList list;
  if (const auto* camera = scene.FindBehaviour<engine::Camera>()) {
    list.background = camera->background;
    AddSprites(scene, screenSize, *camera, list);
  }
  std::vector<engine::Canvas*> canvases = scene.FindBehaviours<engine::Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
  for (const engine::Canvas* canvas : canvases) AddCanvasTree(canvas->Owner(), list);
  return list;
}

}  // namespace orchard::app
