#pragma once
// The runtime's one seedable generator with its own bounded draws, so one seed
// gives one game with every compiler and standard library.
//
// Integer draws exclude the upper bound; float draws include both bounds.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Uniform in [min, maxExclusive); returns min when the range is empty.
  int Int(int min, int maxExclusive);
  // Uniform in [min, max], both ends reachable.
  float Float(float min, float max);

  std::uint64_t Next();  // xoshiro256**

 private:
  std::uint64_t Below(std::uint64_t bound);  // unbiased draw in [0, bound)
  std::uint64_t s_[4];
};

// The generator the game draws from; the runtime seeds it when a run begins.
Random& Rng();

}  // namespace engine
