/*
 * Flattens one frame's draw list into a float array, replacing each string with its index in a
 * table that outlives the frame.
 */
#include "web/DrawBuffer.h"

namespace orchard::web {

float DrawBuffer::StringNumber(const std::string& text) {
  // The number offered is the table's size before the push, which is the index a new text gets:
  // with three strings held, a fourth gets 3, and meeting it again gives 3.
  const auto [it, added] = numbers_.try_emplace(text, static_cast<int>(strings_.size()));
  if (added) strings_.push_back(text);
  return static_cast<float>(it->second);
}

void DrawBuffer::Fill(const app::DrawList& list) {
  floats_.clear();
  const engine::Color& bg = list.background;
  floats_.insert(floats_.end(), {bg.r, bg.g, bg.b, bg.a, static_cast<float>(list.items.size())});
  for (const app::DrawItem& item : list.items) {
    const bool text = item.kind == app::DrawItem::Kind::Text;
    const engine::Affine& m = item.toScreen;
    floats_.insert(floats_.end(), {text ? 1.0f : 0.0f, m.a, m.b, m.c, m.d, m.tx, m.ty, item.rect.min.x, item.rect.min.y,
                                   item.rect.size.x, item.rect.size.y, item.color.r, item.color.g, item.color.b,
                                   item.color.a, StringNumber(text ? item.text : item.picture), item.fontSize,
                                   static_cast<float>(item.align), item.bold ? 1.0f : 0.0f});
  }
}

}  // namespace orchard::web
