#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/KeyInput.h"

namespace orchard::app {

namespace {

bool ParseFloat(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

template <class Whole>
bool ParseWhole(const std::string& text, Whole& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Parses one command line; returns an explanation when it does not parse.
std::string ParseLine(const std::string& text, InputCommand& c) {
  std::istringstream words(text);
  std::string at, frame, verb;
  words >> at >> frame >> verb;
  if (at != "at") return "a command starts with \"at FRAME\"";
  if (!ParseWhole(frame, c.frame) || c.frame < 0) return "the frame must be a whole number, 0 or more";
  std::vector<std::string> rest;
  for (std::string w; words >> w;) rest.push_back(w);
  if (verb == "down" || verb == "drag" || verb == "up") {
    c.kind = verb == "down"   ? InputCommand::Kind::Down
             : verb == "drag" ? InputCommand::Kind::Drag
                              : InputCommand::Kind::Up;
    if (rest.size() < 2 || rest.size() > 3 || !ParseFloat(rest[0], c.x) || !ParseFloat(rest[1], c.y) ||
        (rest.size() == 3 && (!ParseWhole(rest[2], c.pointer) || c.pointer < 0)))
      return verb + " takes two numbers, X and Y, and may name its pointer by a whole number";
    return "";
  }
  if (verb == "size") {
    int width = 0, height = 0;
    if (rest.size() != 2 || !ParseWhole(rest[0], width) || !ParseWhole(rest[1], height) || width < 16 || height < 16 ||
        width > 16384 || height > 16384)
      return "size takes a width and a height in pixels, 16 to 16384";
    c.kind = InputCommand::Kind::Size;
    c.x = static_cast<float>(width);
    c.y = static_cast<float>(height);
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
  return "unknown command \"" + verb + "\" (down, drag, up, click, key, keydown, keyup or size)";
}

}  // namespace

InputScript ParseInputScript(std::istream& in) {
  InputScript script;
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string text = raw;
    if (const auto hash = text.find('#'); hash != std::string::npos) text = text.substr(0, hash);
    text = Trim(text);
    if (text.empty()) continue;
    InputCommand c;
    c.line = number;
    std::string problem = ParseLine(text, c);
    if (problem.empty() && !script.commands.empty() && c.frame < script.commands.back().frame)
      problem = "frame " + std::to_string(c.frame) + " comes before frame " +
                std::to_string(script.commands.back().frame) + " of an earlier line";
    if (!problem.empty()) {
      script.error = "line " + std::to_string(number) + ": " + problem + ": " + Trim(raw);
      return script;
    }
    script.commands.push_back(c);
  }
  return script;
}

}  // namespace orchard::app
