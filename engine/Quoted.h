#pragma once
// Text from outside (a command-line value, a path, a script's word) as a message echoes it.

#include <string>
#include <string_view>

namespace engine {

// The text in double quotes, with quotes, backslashes and control characters escaped
// (\" \\ \n \r \t \xNN): a message echoing it stays on one line and shows what was typed.
std::string Quoted(std::string_view text);

}  // namespace engine
