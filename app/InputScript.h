#pragma once
// The headless runner's input script: one command per line.
//   at F down X Y [P] | at F drag X Y [P] | at F up X Y [P] | at F click PATH
//   at F key NAME | at F keydown NAME | at F keyup NAME | at F size W H
//   at F insets TOP RIGHT BOTTOM LEFT | at F pause N | at F help N | at F density D
// '#' starts a comment; blank lines are ignored; F must not decrease.

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace orchard::app {

struct InputCommand {
  enum class Kind { Down, Drag, Up, Click, Key, KeyDown, KeyUp, Size, Insets, Pause, Help, Statistics, Daily, Density };
  long frame = 0;
  Kind kind = Kind::Down;
  float x = 0, y = 0;             // a pointer's position; the width and height of a size
  std::array<float, 4> insets{};  // the top, right, bottom and left safe-area insets, in pixels
  int pointer = 0;                // of a pointer event
  int heldFrames = 0;             // of a pause or help: the front end's frames the game is held for
  float density = 0;              // screen pixels per point (a CSS pixel), 0 where not known
  std::string argument;           // the PATH of a click, the NAME of a key
  std::int64_t line = 0;          // a script may run past 2^31 lines
};

struct InputScript {
  std::vector<InputCommand> commands;
  std::string error;  // "line N: ..." when the script does not parse
};

InputScript ParseInputScript(std::istream& in);

}  // namespace orchard::app
