#pragma once
// The game journal: one game kept as its inputs, so a stopped game can be played again
// to where it was. It is an input script (app/InputScript.h) whose first line, a
// comment, is the header:
//
//   # orchard journal version 0.1.0 seed 7 scene Scene6x1 fps 60 size 1080x1920
//   at 12 down 540 900 2000
//   at 13 drag 540 1100 2000
//   # played 180
//
// Frames count from 0, the first frame of the header's scene. The lines after the
// header are the pointer events and screen-size and safe-area changes in the order the game got
// them, written in whole frames; every flush ends with `# played N`: N frames had run,
// and the lines before it are every input of those frames. Whatever follows the last
// mark (a torn last line, a flush cut short by a stop) is ignored when read. With
// `--scene`, `--seed`, `--fps` and `--size` from its header, a journal is the input
// script of its game. A game left for the menu (app/KeptGames.h) ends with
// `# left with score S`, which a resumed game drops with the rest after the last mark.
//
// No game is longer than kMostFrames (4 hours 37 minutes at 60 frames a second), so that
// playing any journal back takes well under a second, nor has more than kMostPointersDown
// pointers down at once: a journal that claims more is no journal of a game (a claim of
// 2^31 frames would hold the start for hours), and a game that reaches the bound keeps its
// journal as it is from then on.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"

namespace orchard::app {

struct JournalHeader {
  std::string version;
  std::uint64_t seed = 0;
  std::string scene;
  double fps = 60;
  int width = 1080, height = 1920;
};

struct Journal {
  JournalHeader header;
  InputScript script;
  long frames = 0;    // frames played: the last mark's
  std::string text;   // the journal up to its last mark, where a resumed game goes on
  std::string error;  // why the text is no journal; empty when it is one
};

inline constexpr long kMostFrames = 1'000'000;
inline constexpr int kMostPointersDown = 32;

std::string JournalHeaderLine(const JournalHeader& header);  // with its newline
std::string JournalPlayedLine(long frames);
// One input-script line of a pointer event, a screen-size or a safe-area change, with its newline.
std::string JournalLine(const InputCommand& command);

Journal ParseJournal(std::string_view text);

// The line a game left for the menu ends with, after its last mark: the score it had reached.
std::string JournalLeftLine(std::int32_t score);
// The score a journal's last line `# left with score S` names; 0 without one.
std::int32_t ScoreLeftWith(std::string_view text);

}  // namespace orchard::app
