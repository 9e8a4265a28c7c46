#include "app/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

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

// An item with room from the start for any picture's name and a short label (a score, a
// "+ 64"): spare items change places from frame to frame, and would grow for them now and then.
DrawItem RoomyItem() {
  constexpr std::size_t kShortText = 31;
  DrawItem item;
  item.picture.reserve(kShortText);
  item.text.reserve(kShortText);
  return item;
}

// A new item at the end of the list, made from a spare one so its strings keep their storage.
DrawItem& NewItem(DrawList& list) {
  if (list.spare.empty()) return list.items.emplace_back(RoomyItem());
  DrawItem& item = list.items.emplace_back(std::move(list.spare.back()));
  list.spare.pop_back();
  item.kind = DrawItem::Kind::Picture;
  item.picture.clear();
  item.text.clear();
  item.fontSize = 0;
  item.align = engine::Text::Align::Center;
  item.bold = false;
  return item;
}

// The behaviours of type T in the scene, switched on or not: as many as a frame may draw.
template <class T>
std::size_t CountAll(engine::Scene& scene) {
  std::size_t count = 0;
  scene.ForEachBehaviour<T>([&count](const T&) { ++count; }, engine::Inactive::Include);
  return count;
}

// The behaviours of type T by sorting order, then scene order, in a buffer kept between
// frames (a stable sort would take a new one each time), with room for every one of the
// scene's. Static, not thread_local: the game draws on one thread, and the browser's module
// has no thread-exit hooks to free them.
template <class T>
const std::vector<const T*>& BySortingOrder(engine::Scene& scene) {
  static std::vector<std::pair<int, std::size_t>> keys;
  static std::vector<const T*> found, sorted;
  static std::uint64_t roomFor = 0;  // the scene tree they have room for
  if (roomFor != scene.TreeVersion()) {
    const std::size_t all = CountAll<T>(scene);
    keys.reserve(all);
    found.reserve(all);
    sorted.reserve(all);
    roomFor = scene.TreeVersion();
  }
  found.clear();
  scene.ForEachBehaviour<T>([](const T& t) { found.push_back(&t); });
  keys.clear();
  for (std::size_t i = 0; i < found.size(); ++i) keys.emplace_back(found[i]->sortingOrder, i);
  std::sort(keys.begin(), keys.end());
  sorted.clear();
  for (const auto& [order, index] : keys) sorted.push_back(found[index]);
  return sorted;
}

void AddSprites(engine::Scene& scene, Vector2 screen, const engine::Camera& camera, DrawList& list) {
  const Affine view = CameraMatrix(camera, screen);
  for (const engine::SpriteRenderer* sprite : BySortingOrder<engine::SpriteRenderer>(scene)) {
    if (!Visible(sprite->color)) continue;
    DrawItem& item = NewItem(list);
    item.toScreen = view * sprite->Owner().WorldMatrix();
    item.rect = {sprite->offset - sprite->size * 0.5f, sprite->size};
    item.color = sprite->color;
    item.picture = sprite->picture;
  }
}

void AddText(const engine::Text& text, const Affine& toScreen, const engine::Rect& local, DrawList& list) {
  DrawItem& item = NewItem(list);
  item.kind = DrawItem::Kind::Text;
  item.toScreen = toScreen;
  item.rect = local;
  item.color = text.color;
  item.text = text.text;
  item.fontSize = text.ShownFontSize();
  item.align = text.align;
  item.bold = text.bold;
}

// A text's rim: copies in the rim colour, shifted a little each way, drawn before the text.
constexpr Vector2 kRimWays[] = {{0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f},
                                {1, 0},       {-1, 0},       {0, 1},        {0, -1}};
void AddOutline(const engine::Text& text, const Affine& toScreen, const engine::Rect& local, DrawList& list) {
  const float reach = text.ShownFontSize() * 0.05f;
  for (const Vector2 way : kRimWays) {
    AddText(text, toScreen, local, list);
    DrawItem& rim = list.items.back();
    rim.rect.min = rim.rect.min + way * reach;
    rim.color = text.outline;
  }
}

void AddUiObject(const engine::SceneObject& object, DrawList& list) {
  const auto* rect = object.Get<engine::RectTransform>();
  if (!rect) return;
  const Affine toScreen = object.WorldMatrix();
  const engine::Rect local = rect->LocalRect();
  if (const auto* image = object.Get<engine::Image>(); image && image->Enabled() && Visible(image->color)) {
    DrawItem& item = NewItem(list);
    item.toScreen = toScreen;
    item.rect = local;
    item.color = image->color;
    item.picture = image->picture;
  }
  if (const auto* text = object.Get<engine::Text>();
      text && text->Enabled() && !text->text.empty() && Visible(text->color)) {
    if (Visible(text->outline)) AddOutline(*text, toScreen, local, list);
    AddText(*text, toScreen, local, list);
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

// Items enough for everything the scene may draw (each sprite, image and text with its rim),
// made when its tree changes rather than in the frame that first draws that much.
void KeepRoomFor(engine::Scene& scene, DrawList& list) {
  if (list.roomFor == scene.TreeVersion()) return;
  const std::size_t room = CountAll<engine::SpriteRenderer>(scene) + CountAll<engine::Image>(scene) +
                           CountAll<engine::Text>(scene) * (1 + std::size(kRimWays));
  list.items.reserve(room);
  list.spare.reserve(room);
  while (list.items.size() + list.spare.size() < room) list.spare.push_back(RoomyItem());
  list.roomFor = scene.TreeVersion();
}

}  // namespace

void BuildDrawList(engine::Scene& scene, Vector2 screenSize, DrawList& list) {
  KeepRoomFor(scene, list);
  for (DrawItem& item : list.items) list.spare.push_back(std::move(item));
  list.items.clear();
  list.background = DrawList{}.background;
  if (const auto* camera = scene.FindBehaviour<engine::Camera>()) {
    list.background = camera->background;
    AddSprites(scene, screenSize, *camera, list);
  }
  for (const engine::Canvas* canvas : BySortingOrder<engine::Canvas>(scene)) AddCanvasTree(canvas->Owner(), list);
}

bool ShowsTheSame(const DrawList& a, const DrawList& b) { return a.background == b.background && a.items == b.items; }

DrawList BuildDrawList(engine::Scene& scene, Vector2 screenSize) {
  DrawList list;
  BuildDrawList(scene, screenSize, list);
  list.spare.clear();
  return list;
}

}  // namespace orchard::app
