/*
 * Turns the script's text into a list of commands, one line at a time. ParseInputScript strips
 * comments and outer blanks, hands what is left to ParseLine and checks that frames do not go
 * backwards; the first problem ends the parse and is reported with its line. ParseLine splits a
 * line into words and lets the verb choose which fields of the command are filled, returning an
 * empty string for success.
 */
#include "app/InputScript.h"

#include <limits>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "app/KeyInput.h"
#include "app/UserText.h"

namespace orchard::app {

namespace {

constexpr float kLargestDensity = 16;  // screen pixels per point: more than any screen has

// The upper limit an error message quotes, taken from the field's own type so that the message
// follows when the type changes.
template <class T>
std::string Largest() {
  if constexpr (std::is_integral_v<T>) {
    return std::to_string(std::numeric_limits<T>::max());
  } else {
    return ShortestText(std::numeric_limits<T>::max());
  }
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  // Without this a line of blanks would make substr throw, as npos lies past the end.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Parses one command line; returns an explanation when it does not parse.
std::string ParseLine(const std::string& text, InputCommand& c) {
  std::istringstream words(text);
  std::string at, frame, verb;
  // Words that are not there stay empty: "at 5" gets past the frame check with an empty verb and
  // ends as an unknown command.
  words >> at >> frame >> verb;
  if (at != "at") return "a command starts with \"at FRAME\"";
  if (!ReadNumber(frame, c.frame) || c.frame < 0)
    return "the frame must be a whole number from 0 to " + Largest<decltype(c.frame)>();
  std::vector<std::string> rest;
  for (std::string w; words >> w;) rest.push_back(w);
  if (verb == "down" || verb == "drag" || verb == "up") {
    c.kind = verb == "down"   ? InputCommand::Kind::Down
             : verb == "drag" ? InputCommand::Kind::Drag
                              : InputCommand::Kind::Up;
    // The count is tested first, so rest is not read past its end. "down 10 20" keeps pointer 0,
    // "down 10 20 3" sets pointer 3.
    if (rest.size() < 2 || rest.size() > 3 || !ReadNumber(rest[0], c.x) || !ReadNumber(rest[1], c.y) ||
        (rest.size() == 3 && (!ReadNumber(rest[2], c.pointer) || c.pointer < 0)))
      return verb + " takes two numbers, X and Y, each from -" + Largest<float>() + " to " + Largest<float>() +
             ", and may name its pointer by a whole number from 0 to " + Largest<decltype(c.pointer)>();
    return "";
  }
  if (verb == "size") {
    // Read as whole numbers and range-checked before they go into the float fields x and y, which
    // a size shares with pointer positions.
    int width = 0, height = 0;
    if (rest.size() != 2 || !ReadNumber(rest[0], width) || !ReadNumber(rest[1], height) || !IsScreenSide(width) ||
        !IsScreenSide(height))
      return "size takes a width and a height in pixels, each from " + std::to_string(kSmallestSide) + " to " +
             std::to_string(kLargestSide);
    c.kind = InputCommand::Kind::Size;
    c.x = static_cast<float>(width);
    c.y = static_cast<float>(height);
    return "";
  }
  if (verb == "insets") {
    bool good = rest.size() == 4;
    // A wrong count keeps the loop from running, so rest[i] stays in range, and the first bad
    // value ends it.
    for (std::size_t i = 0; good && i < 4; ++i) good = ReadNumber(rest[i], c.insets[i]) && c.insets[i] >= 0;
    if (!good) return "insets takes four numbers of pixels from 0 up: TOP RIGHT BOTTOM LEFT";
    c.kind = InputCommand::Kind::Insets;
    return "";
  }
  if (verb == "density") {
    if (rest.size() != 1 || !ReadNumber(rest[0], c.density) || c.density < 0 || c.density > kLargestDensity)
      return "density takes the screen pixels per point, a number from 0 (not known) to " +
             std::to_string(static_cast<int>(kLargestDensity));
    c.kind = InputCommand::Kind::Density;
    return "";
  }
  if (verb == "pause") {
    if (rest.size() != 1 || !ReadNumber(rest[0], c.heldFrames) || c.heldFrames < 1)
      return "pause takes the number of frames the game is held for, a whole number from 1 to " +
             Largest<decltype(c.heldFrames)>();
    c.kind = InputCommand::Kind::Pause;
    return "";
  }
  // The host's pages a script may show for some frames.
  const std::tuple<const char*, const char*, InputCommand::Kind> pages[] = {
      {"help", "How to play", InputCommand::Kind::Help},
      {"statistics", "Statistics", InputCommand::Kind::Statistics},
      {"daily", "Daily", InputCommand::Kind::Daily}};
  for (const auto& [name, page, kind] : pages) {
    if (verb != name) continue;
    if (rest.size() != 1 || !ReadNumber(rest[0], c.heldFrames) || c.heldFrames < 1)
      return verb + " takes the number of frames the " + page + " page is shown for, a whole number from 1 to " +
             Largest<decltype(c.heldFrames)>();
    c.kind = kind;
    return "";
  }
  if (verb == "click") {
    if (rest.size() != 1) return "click takes one PATH of object names separated by /";
    c.kind = InputCommand::Kind::Click;
    c.argument = rest[0];
    return "";
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (rest.size() != 1 || !KeyFromName(rest[0])) return verb + " takes one of " + KeyNames();
    c.kind = verb == "key"       ? InputCommand::Kind::Key
             : verb == "keydown" ? InputCommand::Kind::KeyDown
                                 : InputCommand::Kind::KeyUp;
    c.argument = rest[0];
    return "";
  }
  return "unknown command " + Quoted(verb) +
         " (down, drag, up, click, key, keydown, keyup, size, insets, pause, help, statistics, daily or density)";
}

}  // namespace

InputScript ParseInputScript(std::istream& in) {
  InputScript script;
  std::string raw;
  // Blank and comment lines are counted too, so number is the line's place in the whole input.
  for (std::int64_t number = 1; std::getline(in, raw); ++number) {
    std::string text = raw;
    // Cut before the trim, which then removes the blanks left in front of the #. A # ends the
    // command wherever it stands, so a click's PATH cannot hold one.
    if (const auto hash = text.find('#'); hash != std::string::npos) text = text.substr(0, hash);
    text = Trim(text);
    if (text.empty()) continue;
    InputCommand c;
    c.line = number;
    std::string problem = ParseLine(text, c);
    // Equal frames pass, so several commands may share a frame and keep their order: 5, 5, 7
    // parses, while 5, 4 is refused.
    if (problem.empty() && !script.commands.empty() && c.frame < script.commands.back().frame)
      problem = "frame " + std::to_string(c.frame) + " comes before frame " +
                std::to_string(script.commands.back().frame) + " of an earlier line";
    if (!problem.empty()) {
      script.error = "line " + std::to_string(number) + ": " + problem + ": " + Quoted(Trim(raw));
      // The commands before the bad line stay in the result, so a caller must look at error before
      // using them.
      return script;
    }
    script.commands.push_back(c);
  }
  return script;
}

}  // namespace orchard::app
