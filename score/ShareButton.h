#pragma once
// The results screen's Share button, shown where the front end can share (the window, the
// browser; not a headless run, whose results stay as they were). A click words the game
// just played (Settlement6x2::score: its board, "Daily #N" when it was one, the score, the
// rounds won and the highest fruit reached, ScoreInfo::highestFruit, left out while it is
// 0) for the game host, which adds the link that replays it and hands both to the front end.

#include <optional>
#include <string>

#include "engine/Behaviour.h"

namespace orchard {

class ShareButton : public engine::Behaviour {
 public:
  inline static bool available = false;            // set by the game host
  inline static std::optional<std::string> asked;  // the words of a result to share, until taken

  // The words of the result: "Orchard, Drop & merge, Daily #5: 758 points, 1 round won,
  // highest fruit 1024".
  static std::string Words(const std::string& boardTitle);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Share();
};

}  // namespace orchard
