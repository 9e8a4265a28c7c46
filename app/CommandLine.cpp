/*
 * Turns the program's arguments into an Options value or one error message, and supplies the help
 * text. Parsing has two stages: a loop looks each argument up in a table of flags or a table of
 * valued options and writes straight into the result, then a chain of checks refuses combinations
 * that do not go together. The first problem found ends the work, so at most one error is
 * reported. The help text is written by hand apart from the tables, so a new or changed option has
 * to be entered in both.
 */
#include "app/CommandLine.h"

#include <functional>
#include <limits>
#include <map>

#include "app/UserText.h"
#include "shell/SceneNames.h"

namespace orchard::app {

namespace {

// The limit follows the platform's long, so the message shows 2147483647 where long has 32 bits.
const std::string kMostFrames = std::to_string(std::numeric_limits<long>::max());

// Splits "x.png@120" into the file "x.png" and frame 120; without an '@' the frame stays empty.
// Returns false for an empty file name, as in "@5", or a frame that is not a number from 0 up.
bool ParseScreenshot(const std::string& text, Options::Screenshot& shot) {
  const auto at = text.rfind('@');
  if (at == std::string::npos) {
    shot.file = text;
    return !text.empty();
  }
  long frame = 0;
  if (!ReadNumber(text.substr(at + 1), frame) || frame < 0) return false;
  shot.file = text.substr(0, at);
  shot.frame = frame;
  return !shot.file.empty();
}

// A setter of a text value that may not be empty (a name, a file), for any field a text converts to.
template <typename Field>
std::function<bool(const std::string&)> NonEmptyText(Field& field) {
  // The setter holds a reference to the field, so it may only be called while that Options object
  // is alive and in place.
  return [&field](const std::string& v) {
    // The field is assigned even when the text is empty; the false returned next is what makes the
    // caller stop with an error.
    field = v;
    return !v.empty();
  };
}

}  // namespace

// Parsing starts at args[0], so the caller leaves the program's name out. On an error the options
// read before it stay filled in, so the error has to be looked at before the options are used.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  // Both tables below keep pointers or references into this one object, so they must work on
  // result.options itself and not on a copy.
  Options& o = result.options;
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, bool*> flags = {
      {"--help", &o.help}, {"-h", &o.help}, {"--version", &o.version}, {"--headless", &o.headless}, {"--bot", &o.bot}};
  // Each option has a setter, which returns false to refuse a value, and a phrase for what it
  // expects, which ends both the "needs a value" and the "bad value" message. The --bot-seed
  // setter also switches the bot on, so the checks after the loop treat it like --bot.
  const std::map<std::string, std::pair<Setter, std::string>> valued = {
      {"--scene", {NonEmptyText(o.scene), "a scene name"}},
      {"--seed",
       {[&](const std::string& v) {
          // Read into a local first, so that o.seed stays empty unless the number is accepted.
          std::uint64_t s;
          return ReadNumber(v, s) && (o.seed = s, true);
        },
        "a whole number from 0 to 18446744073709551615"}},
      {"--daily",
       {[&](const std::string& v) { return (o.daily = ReadDailyDate(v)).has_value(); },
        "a day YYYY-MM-DD from " + DateText(kFirstDaily) + " on"}},
      {"--frames",
       {[&](const std::string& v) {
          long f;
          // Zero is a valid count, and the later checks ask whether o.frames is present, not
          // whether it is nonzero: "--headless --frames 0" passes.
          return ReadNumber(v, f) && f >= 0 && (o.frames = f, true);
        },
        "a whole number of frames from 0 to " + kMostFrames}},
      {"--fps",
       {[&](const std::string& v) { return ReadNumber(v, o.fps) && o.fps >= 1 && o.fps <= 1000; },
        "frames per second from 1 to 1000"}},
      {"--input", {NonEmptyText(o.input), "a file name, or - for standard input"}},
      {"--trace", {NonEmptyText(o.trace), "a file name, or - for standard output"}},
      {"--data-dir", {NonEmptyText(o.dataDir), "a directory"}},
      {"--journal", {NonEmptyText(o.journal), "a file name"}},
      {"--record", {NonEmptyText(o.record), "a file name"}},
      {"--replay", {NonEmptyText(o.replay), "a journal file or a replay link"}},
      {"--link", {NonEmptyText(o.link), "a journal file"}},
      {"--link-base", {NonEmptyText(o.linkBase), "the address of the game's page"}},
      {"--bot-seed",
       {[&](const std::string& v) { return ReadNumber(v, o.botSeed) && (o.bot = true); },
        "a whole number from 0 to 18446744073709551615"}},
      {"--size",
       {[&](const std::string& v) { return ReadScreenSize(v, o.width, o.height); },
        "WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) +
            ", such as 1080x1920"}},
      {"--screenshot",
       {[&](const std::string& v) {
          Options::Screenshot s;
          // Adds to a list, so every --screenshot counts; a repeated --seed or --frames replaces
          // the earlier value instead.
          return ParseScreenshot(v, s) && (o.screenshots.push_back(s), true);
        },
        "FILE.png or FILE.png@FRAME, FRAME from 0 to " + kMostFrames}},
  };
  // The body moves i on once more when an option takes the following argument as its value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only names starting with "--" can carry "=value", and the split is at the first '=':
    // "--input=a=b.txt" gives the value "a=b.txt". "--scene=" gives a present but empty value,
    // which the setter refuses; the next argument is not used in its place.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (auto flag = flags.find(arg); flag != flags.end()) {
      // Without this check "--bot=no" would switch the bot on.
      if (inlineValue) {
        result.error = arg + " takes no value, but was given " + Quoted(*inlineValue);
        return result;
      }
      *flag->second = true;
    } else if (auto it = valued.find(arg); it != valued.end()) {
      // Has to come before args[++i] below, which would read past the end when the option is the
      // last argument.
      if (!inlineValue && i + 1 >= args.size()) {
        result.error = arg + " needs a value: " + it->second.second;
        return result;
      }
      // The next argument is taken whatever it looks like. That lets "-" stand for standard input,
      // and it also means "--scene --bot" names a scene "--bot".
      const std::string value = inlineValue ? *inlineValue : args[++i];
      if (!it->second.first(value)) {
        result.error = "bad value " + Quoted(value) + " for " + arg + ": expected " + it->second.second;
        return result;
      }
    } else {
      // Quotes args[i] because arg may have lost its "=value" by now. Plain words without dashes
      // end up here too, since no option is positional.
      result.error = "unknown option " + Quoted(args[i]) + " (see --help)";
      return result;
    }
  }
  // These checks wait until the loop is over because options may come in any order, and --daily
  // depends on the final scene. They form one else-if chain, so their order decides which message
  // is shown when several rules are broken.
  if (o.headless && !o.frames && !o.replay && !o.help && !o.version)
    result.error = "--headless needs --frames N (or --replay FILE)";
  else if (o.journal && !o.headless)
    result.error = "--journal is for --headless runs; the window keeps its journal in the data directory";
  else if (o.replay && (o.input || o.journal || o.bot))
    result.error = "--replay plays a journal's own input: it takes no --input, --journal or --bot";
  else if (o.daily && (o.seed || o.replay))
    result.error = "--daily is the seed of that day's board: it takes no --seed or --replay";
  else if (o.daily && !HasDaily(o.scene) && o.scene != scenes::kMenu)
    result.error =
        "--daily starts a board's daily: give --scene Scene2x1, Scene6x1 or Scene6x2 (or the menu, "
        "Scene0x0, whose Daily page then offers that day)";
  else if (o.linkBase && !o.link)
    result.error = "--link-base is the page address of --link's link: it needs --link FILE";
  else if (o.link && (o.headless || o.frames || o.input || o.trace || o.journal || o.record || o.replay || o.bot ||
                      !o.screenshots.empty()))
    result.error = "--link prints a journal's replay link and exits: it takes no other option but --link-base";
  return result;
}

// The ranges and defaults in this text are typed in, not taken from kSmallestSide, kLargestSide or
// the initial values in Options, so changing one of those means changing the text too.
std::string HelpText() {
  // A raw string: line breaks and indentation are printed exactly as they stand here.
  return R"(Usage: orchard [OPTIONS]

Orchard, a fruit-merging puzzle game. With no options it opens the game window.

Options:
  --headless          run without a window, with a fixed frame time, as fast as possible
  --frames N          frames to run (needed with --headless but for --replay; the window
                      closes after N)
  --scene NAME        scene to start in (default Scene0x0, the menu)
  --seed N            seed of the random draws (default: from the clock)
  --daily YYYY-MM-DD  play that UTC day's daily board of --scene (Scene2x1, Scene6x1 or
                      Scene6x2): its seed is the 64-bit FNV-1a hash of "YYYY-MM-DD/SCENE";
                      the run's today (the menu's Daily page offers that day's boards)
  --fps F             frame rate of the fixed frame time 1/F (default 60)
  --input FILE        input script for the headless run, - for standard input
  --trace FILE        write a JSON line per frame, - for standard output
  --screenshot FILE[@N]
                      write a PNG of frame N, or of the last frame, as the player sees it;
                      held by the script right after frame N, with the page shown (repeatable)
  --size WxH          screen size in pixels, each side 16 to 16384 (default 1080x1920)
  --data-dir DIR      where settings.json and the window's game journal are kept
                      (default $XDG_DATA_HOME/orchard, or ~/.local/share/orchard)
  --journal FILE      headless: keep the game's journal in FILE, and resume the unfinished
                      game it holds (the window keeps one in the data directory, and beside
                      it each board's game left for the menu)
  --record FILE       keep the journal of the run's game in FILE, also once it is over
                      (FILE is new, empty or a journal: anything else is left alone, status 2)
  --replay FILE|LINK  play a journal or a replay link back: in the window at real speed
                      with the fingers shown, headless as fast as possible (--frames: the
                      journal's); a link's replay says whether it reaches the score it
                      claims, and keeps no records
  --link FILE         print the replay link of the journal FILE, and exit
  --link-base URL     the game's page address the link starts with
                      (default http://127.0.0.1:8080/, the page scripts/play.sh --web serves)
  --bot               a built-in player plays the mode scenes through the stick
  --bot-seed N        the seed of the bot's own choices (default 1; implies --bot)
  --help              show this text
  --version           show the version

Input script lines (frames count from 0; # starts a comment):
  at F down X Y | at F drag X Y | at F up X Y    pointer at pixel (X, Y), y upward;
                                                 a third number names the pointer (0)
  at F click PATH                                click the button whose path ends with PATH
  at F key NAME                                  a key: Left Right Up Down Escape M F11
  at F keydown NAME | at F keyup NAME            a key held down from one frame, let go on another
  at F size W H                                  the screen becomes W x H pixels
  at F insets T R B L                            the phone's safe area: insets from each edge
  at F density D                                 the screen's pixels per point (0: not known)
  at F pause N                                   a board paused for N frames of the clock
                                                 before frame F: the game goes on unchanged
  at F help N                                    the How to play page for N frames of the
                                                 clock before frame F (a board or the menu)
  at F statistics N | at F daily N               the menu's Statistics or Daily page for N
                                                 frames of the clock before frame F

Exit status: 0 done, 1 failure while running, 2 bad command line or input.
)";
}

}  // namespace orchard::app
