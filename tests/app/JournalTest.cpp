/*
 * Checks the journal's text format in memory, without files. Header, input lines and marks of
 * frames played are written and parsed back, then damaged or foreign texts are parsed. The mark
 * decides what counts: input after the last whole mark is dropped as an unfinished flush, while a
 * text that is no journal, or that contradicts its own mark, gives an error with the reason.
 */
#include <gtest/gtest.h>

#include "app/Journal.h"

namespace {

using orchard::app::InputCommand;
using orchard::app::Journal;
using orchard::app::JournalHeader;
using orchard::app::ParseJournal;

// A valid header with its newline; the cases below add a body or cut it short.
const std::string kHeader = "# orchard journal version 0.1.0 seed 7 scene Scene6x1 fps 60 size 1080x1920\n";

TEST(Journal, WrittenLinesReadBackExactly) {
  // The seed is the largest unsigned 64-bit number, which would not survive a signed type or a
  // double. The other values are unusual too, so that a default cannot pass for a value read back.
  const JournalHeader header{"0.1.0", 18446744073709551615u, "Scene2x1", 144, 721, 1283};
  InputCommand down;
  down.frame = 12;
  down.x = 540.125f;
  down.y = 0.1f;
  down.pointer = 2000;
  InputCommand drag = down;
  drag.kind = InputCommand::Kind::Drag;
  drag.x = 1.0f / 3;  // needs every digit of a float to come back the same
  InputCommand size;
  size.frame = 13;
  size.kind = InputCommand::Kind::Size;
  // A size command carries width and height in x and y.
  size.x = 90;
  size.y = 160;
  // The lines go in frame order and the mark comes last. 14 is a count of frames, so it covers
  // frames 0 to 13 and the size command at 13 is still inside it.
  const std::string text = orchard::app::JournalHeaderLine(header) + orchard::app::JournalLine(down) +
                           orchard::app::JournalLine(drag) + orchard::app::JournalLine(size) +
                           orchard::app::JournalPlayedLine(14);
  const Journal j = ParseJournal(text);
  ASSERT_EQ(j.error, "");
  EXPECT_EQ(j.header.seed, header.seed);
  EXPECT_EQ(j.header.scene, "Scene2x1");
  EXPECT_EQ(j.header.fps, 144);
  EXPECT_EQ(j.header.width, 721);
  EXPECT_EQ(j.header.height, 1283);
  EXPECT_EQ(j.frames, 14);
  // With nothing torn off, the parsed journal keeps the text whole.
  EXPECT_EQ(j.text, text);
  ASSERT_EQ(j.script.commands.size(), 3u);
  EXPECT_EQ(j.script.commands[0].pointer, 2000);
  EXPECT_EQ(j.script.commands[0].x, 540.125f);
  EXPECT_EQ(j.script.commands[1].x, 1.0f / 3);
  EXPECT_EQ(j.script.commands[1].kind, InputCommand::Kind::Drag);
  EXPECT_EQ(j.script.commands[2].kind, InputCommand::Kind::Size);
  EXPECT_EQ(j.script.commands[2].y, 160);
}

TEST(Journal, OnlyWholeFlushesCount) {
  // The number of frames comes from the last mark that ends in a newline. In the torn mark, "#
  // played 36" could be the start of 360, so the game goes back to 180 and the input at frame 200
  // is dropped with it.
  struct Case {
    const char* what;
    std::string body;  // after the header
    long frames;
    std::size_t commands;
  } cases[] = {
      {"just begun", "", 0, 0},
      {"two flushes", "at 3 down 1 2 0\n# played 180\nat 200 up 1 2 0\n# played 360\n", 360, 2},
      {"a torn last line", "at 3 down 1 2 0\n# played 180\nat 200 up 1", 180, 1},
      {"a flush cut before its mark", "at 3 down 1 2 0\n# played 180\nat 200 up 1 2 0\n", 180, 1},
      {"a torn mark", "at 3 down 1 2 0\n# played 180\nat 200 up 1 2 0\n# played 36", 180, 1},
      {"comments and a hand-written line", "# a note\nat 3 down 1 2\n# played 4\n", 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Journal j = ParseJournal(kHeader + c.body);
    // A torn end is what a killed game leaves behind, so it is no error.
    EXPECT_EQ(j.error, "");
    EXPECT_EQ(j.frames, c.frames);
    EXPECT_EQ(j.script.commands.size(), c.commands);
  }
}

TEST(Journal, WhatIsNoJournalSaysWhy) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;  // part of the error
  } cases[] = {
      {"empty", "", "no whole line"},
      {"a torn header", kHeader.substr(0, 20), "no whole line"},
      {"an input script", "at 3 down 1 2\n", "not a journal header"},
      {"a header field missing", "# orchard journal version 0.1.0 seed 7 scene Scene6x1 fps 60\n", "does not read"},
      {"a seed that is no number", "# orchard journal version 0.1.0 seed x scene Scene6x1 fps 60 size 1080x1920\n",
       "does not parse"},
      {"no frame rate", "# orchard journal version 0.1.0 seed 7 scene Scene6x1 fps 0 size 1080x1920\n",
       "does not parse"},
      {"a bad line", kHeader + "at 3 jump\n# played 5\n", "line 2"},
      {"input after its mark", kHeader + "at 9 down 1 2 0\n# played 5\n", "comes after the 5 frames played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Journal j = ParseJournal(c.text);
    EXPECT_NE(j.error.find(c.reason), std::string::npos) << j.error;
  }
}

}  // namespace
