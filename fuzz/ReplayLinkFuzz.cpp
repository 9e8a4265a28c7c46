// Any text as a replay link's payload: it reads as a game or names why it does not, and a
// game it reads makes a link that reads back as the same game.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Base64Url.h"
#include "app/ContextCoder.h"
#include "app/ReplayLink.h"

namespace {

// The first byte picks what the rest is: the payload's bytes (to reach the decoder past
// the base64), or the link's text as a browser would hand it over.
std::string LinkOf(const std::uint8_t* data, std::size_t size) {
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  return data[0] & 1 ? "#replay=" + orchard::app::Base64Url(rest) : rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  orchard::app::Expand(std::string(reinterpret_cast<const char*>(data), size), 1 << 16);
  orchard::app::LinkedGame game;
  const std::string error = orchard::app::ReadReplayLink(LinkOf(data, size), game);
  if (!error.empty()) {
    if (error.find_first_of("\n\r") != std::string::npos) std::abort();  // one line
    return 0;
  }
  std::string problem;
  const std::string again = orchard::app::ReplayLink("", game.journal, game.claimedScore, problem);
  orchard::app::LinkedGame back;
  if (!problem.empty() || !orchard::app::ReadReplayLink(again, back).empty()) std::abort();
  if (back.claimedScore != game.claimedScore || back.journal.text != game.journal.text) std::abort();
  return 0;
}
