#pragma once
// How a native front end (the headless runner, the window) starts the game host from
// the command line: the scene, seed, frame time and size asked for, and the records in
// the data directory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/JournalFile.h"
#include "app/ReplayLink.h"

namespace orchard::app {

// Opens the records of --data-dir (or the default data directory): call it only once
// the rest of the input is known to be good, so bad input touches no data. A link's
// replay keeps its records in memory: it never touches the player's own.
GameStart NativeStart(const Options& options);

// Why a journal file named on the command line (--record, --journal) is not to be
// written; "" when it may be. A path there that is not a regular file, or a file that is
// no journal of this game (for --journal, one it can resume), is left exactly as it is.
std::string CheckJournalPaths(const Options& options);

// What --replay plays: the game of a journal file, or of a link with the score it claims.
struct ReplaySource {
  Journal journal;
  std::optional<std::int32_t> claimedScore;  // a link's
};

// The journal file or link --replay names, read and checked; an explanation when it cannot be played.
std::string ReadReplay(const std::filesystem::path& fileOrLink, ReplaySource& replay);

// The replay link of the journal file --link names, on --link-base's page; an explanation
// instead when there is none.
std::string LinkOfJournal(const Options& options, std::string& link);

// The journal files of a run; they must outlive its host, which flushes into them as it ends.
struct JournalFiles {
  std::optional<JournalFile> resumable;  // resumed from at start-up, removed when the game is over
  std::optional<JournalFile> record;     // --record's, kept
  // Beside `resumable`, "<its name>.<board>": each board's game left for the menu.
  std::map<std::string, std::unique_ptr<JournalFile>> kept;
};

// Keeps each game's journal in `resumable` (and goes on with the unfinished game it
// holds), each board's game left for the menu beside it, and each game's in --record's
// file, and lets --bot play.
void AddJournals(const Options& options, const std::optional<std::filesystem::path>& resumable, JournalFiles& files,
                 GameStart& start);

}  // namespace orchard::app
