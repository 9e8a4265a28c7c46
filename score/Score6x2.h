#pragma once
// The score keeper of every mode scene.

#include <cstdint>

#include "engine/Behaviour.h"
#include "score/GenerateDel.h"

namespace orchard {

class Score6x2 : public engine::Behaviour {
 public:
  std::int32_t score = 0;
  std::int32_t gua = 0;
  std::int32_t jinGua = 0;
  bool isSource = false;

  void ScoreAdd(int scorePlus);
  void Gua();
  void JinGua();
  void WinActive(int c, int r, GenerateDel gd);
  void GameOver();
};

}  // namespace orchard
