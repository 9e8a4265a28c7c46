#pragma once
// The command line of `orchard`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/DailyBoard.h"

namespace orchard::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scene = "Scene0x0";
  std::optional<std::uint64_t> seed;
  std::optional<CivilDate> daily;  // the day whose daily board --scene starts
  std::optional<long> frames;
  double fps = 60;
  std::optional<std::string> input;  // "-" for stdin
  std::optional<std::string> trace;  // "-" for stdout
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> journal;  // headless: keep the game's journal there, resume from it
  std::optional<std::filesystem::path> record;   // keep the game's journal there, also when it is over
  std::optional<std::filesystem::path> replay;   // a journal or a replay link to play back
  std::optional<std::filesystem::path> link;     // a journal whose replay link to print
  std::optional<std::string> linkBase;           // the page address of that link
  bool bot = false;
  std::uint64_t botSeed = 1;
  int width = 1080, height = 1920;
  struct Screenshot {
    std::string file;
    std::optional<long> frame;  // none: the last frame
  };
  std::vector<Screenshot> screenshots;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace orchard::app
