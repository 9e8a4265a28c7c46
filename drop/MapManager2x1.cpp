/*
 * Switches the danger flag and the registered sprites together; with an empty list both calls
 * leave the flag as it is.
 */
#include "drop/MapManager2x1.h"

#include "drop/GreenSprite2x1.h"

namespace orchard {

void MapManager2x1::OverStart() {
  if (gsList.empty()) return;
  isStart = true;
  for (GreenSprite2x1* sprite : gsList) sprite->SetEnabled(true);
}

void MapManager2x1::OverEnd() {
  if (gsList.empty()) return;
  isStart = false;
  for (GreenSprite2x1* sprite : gsList) sprite->SetEnabled(false);
}

}  // namespace orchard
