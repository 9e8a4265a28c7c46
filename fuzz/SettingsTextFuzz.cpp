// Any bytes as the text of the settings store: the reader keeps what it can read, and what
// it read comes back the same through a save and a new read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedSettings parsed = engine::ParseSettingsText(text);
  // A NUL anywhere makes the whole text unreadable, never only its end.
  if (text.find('\0') != std::string_view::npos && (parsed.problem.empty() || !parsed.values.empty())) std::abort();
  const engine::ParsedSettings again = engine::ParseSettingsText(engine::SettingsText(parsed.values));
  if (!again.problem.empty() || again.values != parsed.values) std::abort();
  return 0;
}
