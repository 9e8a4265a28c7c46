/*
 * Turns the command line's options into what the game host starts from, and reads or attaches the
 * journals of a run. NativeStart fills in the basics, and AddJournals then adds to the same
 * GameStart. ReadReplay stands apart: it only checks a journal for playing back.
 */
#include "app/NativeStart.h"

#include <memory>

#include "app/UserText.h"
#include "engine/SettingsFile.h"
#include "score/BestRecord.h"
#include "shell/SceneNames.h"

namespace orchard::app {

GameStart NativeStart(const Options& options) {
  GameStart start;
  start.scene = options.scene;
  // Only an absent seed is replaced by the clock's; a given 0 stays 0.
  start.seed = options.seed.value_or(SeedFromClock());
  start.fps = options.fps;
  start.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  start.settings =
      std::make_unique<engine::SettingsStore>(engine::OpenSettingsFile(options.dataDir), KeepBetterRecords);
  return start;
}

// An empty result means the journal can be played. `journal` is overwritten before the later
// checks, so look at the result before using it.
std::string ReadReplay(const std::filesystem::path& file, Journal& journal) {
  const std::optional<std::string> text = JournalFile::Read(file);
  if (!text) return "there is no journal " + Quoted(file.string());
  journal = ParseJournal(*text);
  if (!journal.error.empty()) return Quoted(file.string()) + " is no journal: " + journal.error;
  if (journal.header.version != GameVersion())
    return "the journal " + Quoted(file.string()) + " was written by version " + journal.header.version +
           ", which may play it differently from this version " + GameVersion();
  if (!scenes::IsModeScene(journal.header.scene)) return "the journal " + Quoted(file.string()) + " holds no game";
  return "";
}

void AddJournals(const Options& options, const std::optional<std::filesystem::path>& resumable, JournalFiles& files,
                 GameStart& start) {
  if (resumable) {
    // `start` keeps pointers into `files`, so `files` must stay where it is, neither moved nor
    // filled again, while `start` or its host is in use.
    files.resumable.emplace(*resumable);
    start.resume = UnfinishedGame(*files.resumable, GameVersion());
    start.journals.push_back({&*files.resumable, false});
  }
  if (options.record) {
    files.record.emplace(*options.record);
    start.journals.push_back({&*files.record, true});
  }
  if (options.bot) start.botSeed = options.botSeed;
}

}  // namespace orchard::app
