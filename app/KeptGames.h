#pragma once
// The unfinished games left on the boards for the menu: at most one per board (a mode
// scene), each a journal (app/Journal.h) in a storage of its own, kept as durably as the
// journal of the game being played, whose last line is the score the game had reached.
//
// A game left for the menu is kept, replacing the board's earlier one; choosing the board
// again plays it back to where it was and goes on with it (the keeper drops the kept copy
// once the journal holds the game again); a new game on that board drops it first.

#include <cstdint>
#include <map>
#include <string>

#include "app/Journal.h"
#include "app/JournalStorage.h"

namespace orchard::app {

class KeptGames {
 public:
  using Storages = std::map<std::string, JournalStorage*>;  // by board

  // Reads each board's kept game. One that cannot be resumed is set aside, with one line
  // on stderr; one played at another frame rate is left alone, for a run at its rate.
  KeptGames(Storages storages, const std::string& version, double fps);

  // `journal`, the text of a game on `board` left with `score`, becomes the board's kept
  // game; false when it could not be stored.
  bool Keep(const std::string& board, const std::string& journal, std::int32_t score);
  // The board's kept game, to be played back; null when it has none.
  const Journal* Find(const std::string& board) const;
  void Drop(const std::string& board);
  // The boards with a kept game, and the score each had reached.
  std::map<std::string, std::int32_t> Scores() const;

 private:
  struct Kept {
    Journal journal;
    std::int32_t score;
  };

  Storages storages_;
  std::map<std::string, Kept> games_;
};

}  // namespace orchard::app
