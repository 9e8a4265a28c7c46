/*
 * Turns parsed command-line options into what a GameHost starts with, and checks or reads the
 * journals they name. CheckJournalPaths only inspects, so it belongs before AddJournals sets up
 * journal files on the same paths. ReadReplay brings a link and a file to the same ReplaySource,
 * and LinkOfJournal builds on it, playing the game through to learn the score its link will state.
 * The checking functions return a problem as text, empty on success.
 */
#include "app/NativeStart.h"

#include <memory>
#include <span>

#include "app/ReplayLink.h"
#include "app/UserText.h"
#include "engine/FileKind.h"
#include "engine/SettingsFile.h"
#include "score/BestRecord.h"
#include "shell/SceneNames.h"

namespace orchard::app {

GameStart NativeStart(const Options& options) {
  GameStart start;
  start.scene = options.scene;
  // The daily seed wins over --seed, but only on a scene that has a daily; elsewhere the given
  // seed applies, and the clock's when there is none.
  start.seed = options.daily && HasDaily(options.scene) ? DailySeed(*options.daily, options.scene)
                                                        : options.seed.value_or(SeedFromClock());
  start.fps = options.fps;
  start.daily = options.daily;
  start.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  // `settings` stays null for a link, so the data directory is not opened here. Replaying a
  // journal file still opens the store.
  if (!options.replay || !IsReplayLink(options.replay->string()))
    start.settings =
        std::make_unique<engine::SettingsStore>(engine::OpenSettingsFile(options.dataDir), KeepBetterRecords);
  return start;
}

namespace {

// The journal the game keeps in its own data directory: the only one it may set aside.
bool IsOwnJournal(const Options& options, const std::filesystem::path& file) {
  const auto dataDir = options.dataDir ? options.dataDir : engine::DefaultDataDirectory();
  if (!dataDir) return false;
  std::error_code fileError, ownError;
  // weakly_canonical follows links and folds "..", and also accepts a file that does not exist
  // yet, so two spellings of one path compare equal. An error on either side counts as not our
  // own, which leaves the stricter check in force.
  const auto resolved = std::filesystem::weakly_canonical(file, fileError);
  const auto own = std::filesystem::weakly_canonical(*dataDir / "journal", ownError);
  return !fileError && !ownError && resolved == own;
}

// Why `file`, given with `option`, is not to be touched; "" when it may be written (nothing
// there yet, an empty file, or a journal of this game, which for --journal must be resumable).
std::string NotToBeTouched(const char* option, const std::filesystem::path& file, bool resumed) {
  const std::string kind = engine::FileKindAt(file);
  const std::string named = std::string(option) + " " + Quoted(file.string());
  const std::string leftAlone = "; it is left as it is (give the name of a new file)";
  if (kind.empty()) return "";
  // The kind is settled before the file is read, so a directory or a device is refused without
  // trying its contents.
  if (kind != "a regular file") return named + " is " + kind + ", not a journal file" + leftAlone;
  const std::optional<std::string> text = JournalFile::Read(file);
  if (!text || text->empty()) return "";  // gone meanwhile, or holding nothing to lose
  const Journal journal = ParseJournal(*text);
  if (!journal.error.empty())
    return named + " is a file but no journal of this game (" + journal.error + ")" + leftAlone;
  // --record stops here and accepts a journal of any version that parses, while --journal must
  // also hold one this version can resume.
  if (!resumed) return "";
  if (const std::string why = WhyNotResumable(journal, GameVersion()); !why.empty())
    return named + " holds a journal that cannot be resumed (" + why + ")" + leftAlone;
  return "";
}

}  // namespace

std::string CheckJournalPaths(const Options& options) {
  if (options.record)
    if (std::string problem = NotToBeTouched("--record", *options.record, false); !problem.empty()) return problem;
  // The game's own journal skips the check, so one that cannot be resumed does not stop the start.
  if (options.journal && !IsOwnJournal(options, *options.journal))
    if (std::string problem = NotToBeTouched("--journal", *options.journal, true); !problem.empty()) return problem;
  return "";
}

namespace {

// The score the journal's game reaches, played through with its records in memory.
std::int32_t ScoreOfJournal(const Journal& journal) {
  GameHost host;
  GameStart start;
  // The header fills `start` before it is moved into the host, and the commands follow once the
  // host has started. Exactly journal.frames frames are stepped, so making a link costs a full run
  // of the game.
  StartFromHeader(journal.header, start);
  host.Start(std::move(start));
  host.Replay(journal);
  for (long frame = 0; frame < journal.frames; ++frame) host.StepFrame();
  return host.GameScore();
}

}  // namespace

std::string ReadReplay(const std::filesystem::path& fileOrLink, ReplaySource& replay) {
  const std::string name = fileOrLink.string();
  // The link test comes first because a link is no path to look up on disk. A journal file leaves
  // claimedScore unset, which tells the caller there is no claim to judge.
  if (IsReplayLink(name)) {
    LinkedGame game;
    if (std::string error = ReadReplayLink(name, game); !error.empty()) return error;
    replay.journal = std::move(game.journal);
    replay.claimedScore = game.claimedScore;
    return ReplayProblem(replay.journal, "the replay link's game", GameVersion());
  }
  // An empty kind, meaning nothing is there, falls through to Read, so a missing file gets its own
  // message below.
  if (const std::string kind = engine::FileKindAt(fileOrLink); !kind.empty() && kind != "a regular file")
    return Quoted(name) + " is " + kind + ", not a journal";
  const std::optional<std::string> text = JournalFile::Read(fileOrLink);
  if (!text) return "there is no journal " + Quoted(name);
  replay.journal = ParseJournal(*text);
  if (!replay.journal.error.empty()) return Quoted(name) + " is no journal: " + replay.journal.error;
  return ReplayProblem(replay.journal, "the journal " + Quoted(name), GameVersion());
}

// options.link must be set, as it is dereferenced unchecked. When ReplayLink fails, `link` becomes
// empty and the returned text says why.
std::string LinkOfJournal(const Options& options, std::string& link) {
  ReplaySource replay;
  if (std::string error = ReadReplay(*options.link, replay); !error.empty()) return error;
  std::string error;
  link = ReplayLink(options.linkBase.value_or(std::string(kDefaultLinkBase)), replay.journal,
                    ScoreOfJournal(replay.journal), error);
  return error;
}

void AddJournals(const Options& options, const std::optional<std::filesystem::path>& resumable, JournalFiles& files,
                 GameStart& start) {
  if (resumable) {
    const bool own = IsOwnJournal(options, *resumable);
    // Built in place because `start` receives the addresses of these objects: `files` must not be
    // moved or refilled while the host uses them.
    files.resumable.emplace(*resumable, own);
    start.resume = UnfinishedGame(*files.resumable, GameVersion());
    start.journals.push_back({&*files.resumable, false});
    // Only beside the data directory's own journal: no name beside a file the player named is written.
    for (const char* board : own ? std::span(scenes::kModeScenes) : std::span<const char* const>()) {
      std::filesystem::path kept = *resumable;
      // += appends to the file name itself, where /= would name a file inside a directory:
      // "journal" with board "X" becomes "journal.X".
      kept += std::string(".") + board;
      auto& file = files.kept[board] = std::make_unique<JournalFile>(kept, true, &*files.resumable);
      start.keptGames[board] = file.get();
    }
  }
  if (options.record) {
    files.record.emplace(*options.record, false);
    start.journals.push_back({&*files.record, true});
  }
  if (options.bot) start.botSeed = options.botSeed;
}

}  // namespace orchard::app
