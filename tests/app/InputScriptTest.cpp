/*
 * Feeds script text through the parser and checks both outcomes: commands with their exact values
 * when every line is well formed, or one error text that names the fault. Both tests go through
 * Parse, which lets a script be a string literal instead of a file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/InputScript.h"

namespace {

using orchard::app::InputCommand;
using orchard::app::InputScript;

InputScript Parse(const std::string& text) {
  std::istringstream in(text);
  return orchard::app::ParseInputScript(in);
}

TEST(InputScript, NumbersAreReadAsTheCppParsersReadThem) {
  // Covers the number forms that parsers disagree on: a leading plus, no digit before or after the
  // point, and a capital exponent. 1e-46 lies below the smallest float above zero, about 1.4e-45,
  // so it reads as 0 and is no error, whereas 1e39 below is too large and is refused.
  const InputScript script = Parse("at +5 down +1e-46 .5 +3\nat 6 drag 5. -2E2\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 2u);
  const InputCommand& down = script.commands[0];
  EXPECT_EQ(down.frame, 5);
  EXPECT_EQ(down.x, 0.0f);
  EXPECT_EQ(down.y, 0.5f);
  EXPECT_EQ(down.pointer, 3);
  EXPECT_EQ(script.commands[1].x, 5.0f);
  EXPECT_EQ(script.commands[1].y, -200.0f);
  // Lines count from 1, so the second command carries 2.
  EXPECT_EQ(script.commands[1].line, 2);
}

TEST(InputScript, ABadLineIsNamedWithTheRangeItMissedAndQuotedOnOneLine) {
  struct Case {
    const char* script;
    const char* message;  // part of the error
  } cases[] = {
      {"at 99999999999999999999 down 1 2", "the frame must be a whole number from 0 to 9223372036854775807"},
      {"at -1 down 1 2", "from 0 to"},
      {"at 1 down 1e39 2", "each from -3.4028235e+38 to 3.4028235e+38"},
      {"at 1 down 1 2 2147483648", "pointer by a whole number from 0 to 2147483647"},
      {"at 1 size 15 100", "each from 16 to 16384"},
      {"at 1 size 100 16385", "each from 16 to 16384"},
      {"at 1 insets 10 0 -1 0", "four numbers of pixels from 0 up: TOP RIGHT BOTTOM LEFT"},
      {"at 1 insets 10 0 0", "four numbers of pixels from 0 up"},
      {"at 1 insets nan 0 0 0", "four numbers of pixels from 0 up"},
      {"at 1 density -1", "density takes the screen pixels per point, a number from 0 (not known) to 16"},
      {"at 1 density 17", "a number from 0 (not known) to 16"},
      {"at 1 density nan", "a number from 0 (not known) to 16"},
      {"at 1 pause 0", "pause takes the number of frames the game is held for, a whole number from 1 to 2147483647"},
      {"at 1 pause", "pause takes the number of frames"},
      {"at 1 help -3", "help takes the number of frames the How to play page is shown for, a whole number from 1"},
      {"at 1 daily", "daily takes the number of frames the Daily page is shown for"},
      {"at 1 key P", "key takes one of Left, Right, Up, Down, Escape, M, F11"},  // a script pauses with pause
      {"# a comment\n\nat 1 jump\x1b[2J", "line 3: unknown command \"jump\\x1b[2J\""},
      {"at 1 down x\x7f 2", ": \"at 1 down x\\x7f 2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string error = Parse(c.script).error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
