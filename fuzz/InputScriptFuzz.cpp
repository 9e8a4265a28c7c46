// Any text as an input script: it parses or names one line, and what parses keeps the
// script's promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const orchard::app::InputScript script = orchard::app::ParseInputScript(in);
  if (!script.error.empty()) {
    // One line, which names the line of the script.
    if (script.error.rfind("line ", 0) != 0 || script.error.find_first_of("\n\r\x1b") != std::string::npos)
      std::abort();
    return 0;
  }
  long frame = 0;
  for (const orchard::app::InputCommand& command : script.commands) {
    if (command.frame < frame || command.line <= 0) std::abort();  // frames never go back
    frame = command.frame;
  }
  return 0;
}
