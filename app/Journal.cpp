/*
 * Writes a game's journal line by line and reads it back as an input script. The header, the
 * played marks and the score line start with #, so the script parser skips them as comments while
 * its line numbers stay those of the journal. ParseJournal checks the header, drops what follows
 * the last accepted played mark and parses the rest; a failure on the way ends up in the journal's
 * error.
 */
#include "app/Journal.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/UserText.h"

namespace orchard::app {

namespace {

constexpr std::string_view kHeaderStart = "# orchard journal ";
constexpr std::string_view kPlayedStart = "# played ";
constexpr std::string_view kLeftStart = "# left with score ";

// The header's fields, "name value" pairs in a fixed order; an explanation when they do not parse.
std::string ParseHeader(std::string_view line, JournalHeader& h) {
  if (line.substr(0, kHeaderStart.size()) != kHeaderStart) return "the first line is not a journal header";
  std::istringstream words{std::string(line.substr(kHeaderStart.size()))};
  std::string name[5], value[5];
  // A missing word leaves its string empty, so a header cut short fails the checks below instead
  // of reading stale values.
  for (int i = 0; i < 5; ++i) words >> name[i] >> value[i];
  std::string extra;
  if (name[0] != "version" || name[1] != "seed" || name[2] != "scene" || name[3] != "fps" || name[4] != "size" ||
      words >> extra)
    return "the header does not read \"version V seed S scene NAME fps F size WxH\"";
  h.version = value[0];
  h.scene = value[2];
  if (h.version.empty() || h.scene.empty() || !ReadNumber(std::string_view(value[1]), h.seed) ||
      !ReadNumber(std::string_view(value[3]), h.fps) || !std::isfinite(h.fps) || h.fps < 1 || h.fps > 1000 ||
      !ReadScreenSize(value[4], h.width, h.height))
    return "a header value does not parse";
  return "";
}

// Where the text's last `# played N` line ends, and its N; 0 and 0 when it has none.
std::pair<std::size_t, long> LastPlayedMark(std::string_view text) {
  std::pair<std::size_t, long> mark{0, 0};
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    long n = 0;
    // A mark without its newline may have lost digits and does not count: "# played 60" cut to "#
    // played 6" would claim 6 frames. A mark smaller than an earlier one is passed over too.
    if (end < text.size() && line.substr(0, kPlayedStart.size()) == kPlayedStart &&
        ReadNumber(line.substr(kPlayedStart.size()), n) && n >= mark.second)
      mark = {end + 1, n};
    at = end + 1;
  }
  return mark;
}

// Why the script holds more pointers down at once than a game has; "" when it does not.
std::string TooManyPointersDown(const InputScript& script) {
  // A set, so a second down of a pointer that is already down counts once, and an up of one that
  // is not down changes nothing.
  std::set<int> down;
  for (const InputCommand& c : script.commands) {
    if (c.kind == InputCommand::Kind::Down) down.insert(c.pointer);
    if (c.kind == InputCommand::Kind::Up) down.erase(c.pointer);
    if (down.size() > static_cast<std::size_t>(kMostPointersDown))
      return "line " + std::to_string(c.line) + ": more than " + std::to_string(kMostPointersDown) +
             " pointers down at once";
  }
  return "";
}

}  // namespace

// ParseHeader expects these names in this order. The version and the scene must be single words,
// since it splits the line at blanks.
std::string JournalHeaderLine(const JournalHeader& h) {
  return std::string(kHeaderStart) + "version " + h.version + " seed " + std::to_string(h.seed) + " scene " + h.scene +
         " fps " + ShortestText(h.fps) + " size " + std::to_string(h.width) + "x" + std::to_string(h.height) + "\n";
}

std::string JournalPlayedLine(long frames) { return std::string(kPlayedStart) + std::to_string(frames) + "\n"; }

// Writes the form ParseInputScript reads: a size of 1080 by 1920 at frame 0 becomes "at 0 size
// 1080 1920". A kind without a case of its own comes out as a down, so a click or a key must not
// be passed here.
std::string JournalLine(const InputCommand& c) {
  const std::string at = "at " + std::to_string(c.frame) + " ";
  switch (c.kind) {
    case InputCommand::Kind::Size:
      return at + "size " + std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y)) + "\n";
    case InputCommand::Kind::Density:
      return at + "density " + ShortestText(c.density) + "\n";
    case InputCommand::Kind::Insets:
      return at + "insets " + ShortestText(c.insets[0]) + " " + ShortestText(c.insets[1]) + " " +
             ShortestText(c.insets[2]) + " " + ShortestText(c.insets[3]) + "\n";
    case InputCommand::Kind::Drag:
      return at + "drag " + ShortestText(c.x) + " " + ShortestText(c.y) + " " + std::to_string(c.pointer) + "\n";
    case InputCommand::Kind::Up:
      return at + "up " + ShortestText(c.x) + " " + ShortestText(c.y) + " " + std::to_string(c.pointer) + "\n";
    default:
      return at + "down " + ShortestText(c.x) + " " + ShortestText(c.y) + " " + std::to_string(c.pointer) + "\n";
  }
}

Journal ParseJournal(std::string_view text) {
  Journal journal;
  const std::size_t headerEnd = text.find('\n');
  if (headerEnd == std::string_view::npos) {
    journal.error = "it holds no whole line";
    return journal;
  }
  journal.error = ParseHeader(text.substr(0, headerEnd), journal.header);
  if (!journal.error.empty()) return journal;
  // Each flush ends with its mark: what follows the last one was cut off in the middle of a write.
  const auto [end, played] = LastPlayedMark(text);
  if (played > kMostFrames) {
    journal.error =
        "it claims " + std::to_string(played) + " frames played, more than a game's " + std::to_string(kMostFrames);
    return journal;
  }
  journal.frames = played;
  // With no mark, end is 0 and the header line alone is kept, which gives 0 frames and no
  // commands.
  journal.text = text.substr(0, std::max(end, headerEnd + 1));
  std::istringstream lines{journal.text};
  journal.script = ParseInputScript(lines);
  // Frames count from 0, so 60 played frames are 0 to 59 and a command at 60 is refused. Frames do
  // not decrease in a parsed script, so testing the last command covers the others.
  if (journal.script.error.empty() && !journal.script.commands.empty() &&
      journal.script.commands.back().frame >= played)
    journal.script.error = "line " + std::to_string(journal.script.commands.back().line) + ": frame " +
                           std::to_string(journal.script.commands.back().frame) + " comes after the " +
                           std::to_string(played) + " frames played";
  if (journal.script.error.empty()) journal.script.error = TooManyPointersDown(journal.script);
  journal.error = journal.script.error;
  return journal;
}

std::string JournalLeftLine(std::int32_t score) { return std::string(kLeftStart) + std::to_string(score) + "\n"; }

// Looks at the last line alone, after dropping one closing newline that would otherwise make that
// line empty. A result of 0 means either a score of 0 or a text that does not end with a readable
// score line.
std::int32_t ScoreLeftWith(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  const std::size_t lineStart = text.rfind('\n') + 1;  // 0 when the text is one line
  const std::string_view line = text.substr(lineStart);
  std::int32_t score = 0;
  if (line.starts_with(kLeftStart) && ReadNumber(line.substr(kLeftStart.size()), score)) return score;
  return 0;
}

}  // namespace orchard::app
