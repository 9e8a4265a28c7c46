// Placeholder until the score subsystem lands: counts, shows nothing.
#include "score/Score6x2.h"

#include <limits>

namespace orchard {

void Score6x2::ScoreAdd(int scorePlus) {
  const std::int64_t sum = static_cast<std::int64_t>(score) + scorePlus;
  score = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}
void Score6x2::Gua() { ++gua; }
void Score6x2::JinGua() { ++jinGua; }
void Score6x2::WinActive(int, int, GenerateDel) {}
void Score6x2::GameOver() {}

}  // namespace orchard
