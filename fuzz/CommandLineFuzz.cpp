// Any arguments on the command line (NUL bytes split the input into arguments): they parse
// or give one message, and what parses is within the documented bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0')
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const orchard::app::ParseResult result = orchard::app::ParseCommandLine(args);
  if (!result.error.empty()) {
    if (result.error.find_first_of("\n\r\x1b") != std::string::npos) std::abort();  // one plain line
    return 0;
  }
  const orchard::app::Options& o = result.options;
  if (o.fps < 1 || o.fps > 1000 || o.width <= 0 || o.height <= 0) std::abort();
  if (o.frames && *o.frames < 0) std::abort();
  return 0;
}
