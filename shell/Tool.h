#pragma once
// Random draws with inclusive bounds.

namespace orchard {

class Tool {
 public:
  // Uniform over min..max, both ends included.
  static int RandomIxF(int min, int max);
  static float RandomIxF(float min, float max);
  // -1 or +1 with equal chance, never 0.
  static int Sign();
};

}  // namespace orchard
