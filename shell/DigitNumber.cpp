/*
 * Turns a number into a row of image cells, one per decimal digit. Cells are created on demand,
 * kept for good and reused; Show switches off those beyond the current length, and Pictures reads
 * back the ones left on.
 */
#include "shell/DigitNumber.h"

#include "engine/SceneObject.h"

namespace orchard {

namespace {
constexpr float kCellAspect = 100.0f / 150;  // the digit pictures' width over height
}

void DigitNumber::Show(int value) {
  // A negative value gives no digits, so the first loop is skipped and the last one switches off
  // every cell. Zero still gives one digit.
  const std::string digits = value < 0 ? std::string() : std::to_string(value);
  const auto* rect = Owner().Get<engine::RectTransform>();
  const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{0, 0};
  const float cellWidth = size.y * kCellAspect;
  const float rowWidth = cellWidth * static_cast<float>(digits.size());
  // Offsets count from the rectangle's centre. For "42" in a 300 by 150 rectangle the cells are
  // 100 wide and the row 200, so left is -100 centred, -150 left-aligned and -50 right-aligned;
  // centred digits sit at -50 and 50.
  float left = -rowWidth / 2;
  if (align == Align::Left) left = -size.x / 2;
  if (align == Align::Right) left = size.x / 2 - rowWidth;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    engine::Image& cell = Cell(i);
    cell.picture = pictureStem + digits[i];
    cell.color = color;
    auto* cellRect = cell.Owner().Get<engine::RectTransform>();
    cellRect->sizeDelta = {cellWidth, size.y};
    cellRect->SetAnchoredPosition({left + cellWidth * (static_cast<float>(i) + 0.5f), 0});
    cell.Owner().SwitchOn();
  }
  for (std::size_t i = digits.size(); i < cells_.size(); ++i) cells_[i]->Owner().SwitchOff();
  shown_ = value;
}

std::vector<std::string> DigitNumber::Pictures() const {
  std::vector<std::string> pictures;
  for (const engine::Image* cell : cells_)
    if (cell->Owner().IsOwnActive()) pictures.push_back(cell->picture);
  return pictures;
}

engine::Image& DigitNumber::Cell(std::size_t index) {
  // The vector index is also the digit's place in the row, so cells are only appended and never
  // reordered.
  while (cells_.size() <= index) {
    engine::SceneObject& cell = Owner().AddChild("Digit" + std::to_string(cells_.size()));
    cell.Add<engine::RectTransform>();
    cells_.push_back(&cell.Add<engine::Image>());
  }
  return *cells_[index];
}

}  // namespace orchard
