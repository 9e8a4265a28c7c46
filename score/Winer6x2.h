#pragma once
// The win panel of every mode scene: pops up from nothing while spinning once, and closes on a
// tap (once it has grown past half size) or by itself after growing, holding half a second
// and shrinking back. Closing calls the board's refill for the cell that won.
//
// The panel's object is switched off at scene start; it carries a button, and its first
// child is the rectangle that grows and spins.
//
// Opening it again while it shows restarts the growth and runs a second pair of routines;
// every callback handed to it since it last closed is kept with its own cell and called
// once, oldest first, when it closes, so no board cell stays empty.

#include <vector>

#include "engine/Math.h"
#include "engine/Ui.h"
#include "score/GenerateDel.h"

namespace orchard {

class Winer6x2 : public engine::Behaviour {
 public:
  engine::Button* bt = nullptr;
  engine::Vector3 scaleStart{0, 0, 0};
  engine::Vector3 scaleTarget{1, 1, 1};
  engine::RectTransform* rtf = nullptr;  // child 0
  int x = 0, y = 0;                      // the newest opening's cell
  GenerateDel gd1;                       // the newest opening's callback
  bool isClick = false;                  // taps are accepted
  float speed = 5;
  float speedr = 700;  // degrees per second

  void StartActive(int c, int r, GenerateDel gd);
  void Click();
  // Calls the callbacks of earlier openings, oldest first, then gd(c, r) when set, and
  // switches the panel off, which ends its routines.
  void GoActive(int c, int r, GenerateDel gd);

  engine::Routine Scale();
  engine::Routine Rotate();

 protected:
  void OnCreate() override;

 private:
  struct PendingRefill {
    int c, r;
    GenerateDel gd;
  };
  // Callbacks of openings that a later opening replaced before the panel closed.
  std::vector<PendingRefill> earlier_;
};

}  // namespace orchard
