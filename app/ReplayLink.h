#pragma once
// A game's journal as a link that replays it: the page's own address with the journal in
// its fragment, `BASE#replay=PAYLOAD`. The payload is URL-safe base64 (app/Base64Url.h)
// of a format byte (1) and the compressed (app/ContextCoder.h) binary form:
//
//   text version, varint seed, text scene, text fps, varint width, height,
//   varint frames played, zigzag varint score claimed, varint commands, varint grid,
//   varint lengths of the frame, x, y and other streams, then the streams:
//   kinds     a byte a command: its kind (InputCommand::Kind) | (pointer + 1) << 4,
//             0 in the high bits for a pointer outside 0..14, which the other stream holds
//   frames    varint frames since the command before
//   x, y      a pointer's position as a zigzag varint of its distance from where it was
//             foreseen (a drag goes on as the last one went, an up where the finger was,
//             a down where the last pointer was), in steps of 1/2^grid pixel, times
//             two; or 1 and the float's four bytes in the other stream
//   other     a screen size's and the safe area's floats, and pointers outside 0..14
//   then the low 32 bits of the 64-bit FNV-1a hash of all the above.
//
// Texts are a varint length and their bytes. A link carries a game's input only: it is
// played back with the records in memory, and never touches the player's own.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/Journal.h"

namespace orchard::app {

// Where a link points when no page address is given: the page scripts/play.sh --web serves.
inline constexpr std::string_view kDefaultLinkBase = "http://127.0.0.1:8080/";

struct LinkedGame {
  Journal journal;
  std::int32_t claimedScore = 0;
};

// The link of `journal`, whose game reached `score`, on the page at `base` (its own
// fragment dropped); an explanation instead when the journal holds an input no game
// journal has (a click or a key of a hand-written script).
std::string ReplayLink(std::string_view base, const Journal& journal, std::int32_t score, std::string& error);

// Whether a --replay value, or a page's address, is a link rather than a file name.
bool IsReplayLink(std::string_view text);

// Reads the link (the whole address, or what follows `#replay=`); an explanation when it
// does not decode, else "". The game version is the reader's to check.
std::string ReadReplayLink(std::string_view link, LinkedGame& game);

// What is wrong with the game a replay would play, `what` naming it; "" when `version`
// plays it as it was played.
std::string ReplayProblem(const Journal& journal, const std::string& what, std::string_view version);

// What a replay that has played all of a link's game says: whether it reached the score claimed.
struct ReplayVerdict {
  bool verified = false;
  std::string words;
};
ReplayVerdict JudgeReplay(std::int32_t claimed, std::int32_t reached);

}  // namespace orchard::app
