#pragma once
// A number drawn digit by digit with the digit pictures ("ui/digit_0" ... "ui/digit_9"),
// as images in child cells of its own rectangle: every cell is as high as the rectangle
// and two thirds as wide, and the row is aligned left, centred or right inside it.
// Numbers drawn this way are pictures, not text labels.

#include <string>
#include <vector>

#include "engine/Ui.h"

namespace orchard {

class DigitNumber : public engine::Behaviour {
 public:
  enum class Align { Left, Center, Right };
  Align align = Align::Center;
  engine::Color color{1, 1, 1, 1};
  std::string pictureStem = "ui/digit_";

  // Shows a number of zero or more; a negative number shows nothing.
  void Show(int value);
  int Shown() const { return shown_; }
  // The picture names of the digits shown, left to right.
  std::vector<std::string> Pictures() const;

 private:
  engine::Image& Cell(std::size_t index);

  std::vector<engine::Image*> cells_;
  int shown_ = -1;
};

}  // namespace orchard
