#pragma once
// A frame's draw list as the page reads it from the module's memory: floats, with the
// pictures' names and the texts given as numbers into a table of strings that only grows
// (each distinct string is sent to the page once).
//
// Layout: [background r g b a] [item count] then per item kItemFloats floats:
//   kind (0 picture, 1 text), the local-to-screen matrix a b c d tx ty, the rect
//   min x, min y, width, height, the colour r g b a, the string (picture name, "" for a
//   plain rectangle, or the text), font size, alignment (0 left, 1 centre, 2 right), bold.

#include <string>
#include <unordered_map>
#include <vector>

#include "app/DrawList.h"

namespace orchard::web {

class DrawBuffer {
 public:
  static constexpr int kItemFloats = 19;

  void Fill(const app::DrawList& list);
  const std::vector<float>& Floats() const { return floats_; }
  const std::vector<std::string>& Strings() const { return strings_; }

 private:
  float StringNumber(const std::string& text);

  std::vector<float> floats_;
  std::vector<std::string> strings_;
  std::unordered_map<std::string, int> numbers_;
};

}  // namespace orchard::web
