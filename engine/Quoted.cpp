/*
 * Wraps text in quotes for messages, byte by byte; bytes from 0x80 up pass unchanged, so UTF-8
 * text survives.
 */
#include "engine/Quoted.h"

#include <cstdio>

namespace engine {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // As a signed char such a byte would be negative and pass the < 0x20 test.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      // Room for four characters and the terminator, as in \x1b.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace engine
