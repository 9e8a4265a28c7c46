/*
 * Compares quoted text with its expected form, covering plain, empty, escaped, control-character
 * and UTF-8 input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Quoted.h"

namespace {

TEST(Quoted, TextStaysOnOneLineAndShowsWhatWasTyped) {
  struct Case {
    // A std::string can hold a zero byte; the explicit length of 15 keeps what follows it.
    std::string text;
    const char* quoted;
  } cases[] = {
      {"Scene6x1", R"("Scene6x1")"},
      {"", R"("")"},
      {"two\nlines", R"("two\nlines")"},
      {"tab\there\r", R"("tab\there\r")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {std::string("nul\0bell\a\x1b[31m\x7f", 15), R"("nul\x00bell\x07\x1b[31m\x7f")"},
      {"pomme \xc3\xa0 cidre", "\"pomme \xc3\xa0 cidre\""},  // UTF-8 passes as it is
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Quoted(c.text), c.quoted);
}

}  // namespace
