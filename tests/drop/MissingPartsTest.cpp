#include <gtest/gtest.h>

#include "tests/drop/DropBoard.h"

namespace {

using drop_fixture::DropBoard;
using drop_fixture::Options;

// A scene that lacks one of the board's parts still plays: what needs the part is
// skipped, the rest of a landing (grid, merge, collapse, next fruit) goes on.
TEST(DropBoardParts, ABoardMissingAPartSkipsWhatNeedsItAndPlaysOn) {
  struct Case {
    const char* what;
    bool Options::*part;
  } cases[] = {
      {"no Player locator (no stick, keeper or sounds reached)", &Options::player},
      {"no score keeper", &Options::scoreKeeper},
      {"no sound player", &Options::soundPlayer},
      {"no danger line manager", &Options::dangerLine},
      {"a warning sprite without its picture", &Options::warningPicture},
      {"a burst without its sprites", &Options::burstSprites},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.*c.part = false;
    DropBoard b(options);
    b.Put(2, 0, 0);
    b.Falling(2, 0, 1.05f);
    b.t.Step();
    ASSERT_EQ(b.Moving().size(), 1u);  // the merged 4
    b.StepUntilLanded(*b.Moving().at(0));
    EXPECT_EQ(b.ValueAt(0, 0), 4);
    EXPECT_NE(b.NextFruit(), nullptr);

    b.Stack(1, {2, 4, 2, 4, 2, 4, 2, 4});
    b.Falling(16, 1, 8.05f);  // lands in the danger rows
    b.t.Step(6 * 60);         // past the countdown, whatever is there to end the game
    EXPECT_EQ(b.ValueAt(1, 8), 16);
    if (b.score) {
      EXPECT_EQ(b.score->score, options.player ? 4 : 0);
    }
  }
}

}  // namespace
