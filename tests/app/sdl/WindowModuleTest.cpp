#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Modules.h"
#include "app/WindowModule.h"
#include "app/sdl/svg/PictureProtocol.h"
#include "app/sdl/svg/SvgDrawing.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::kWindowModuleFile;
using testing_support::RunExecutable;
using testing_support::TempDirectory;

std::string ReadFile(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// The files mapped into a headless game in the middle of its frames, and into the processes
// it started: it traces into a FIFO that nobody reads, so once its first bytes are there it
// has loaded all it loads and waits in a frame for the FIFO to empty.
struct Mapped {
  std::string game, children;
};
Mapped MappedWhilePlaying(const std::vector<std::string>& more) {
  const std::string dir = TempDirectory("mapped");
  const std::string fifo = dir + "/trace";
  if (::mkfifo(fifo.c_str(), 0600) != 0) return {"mkfifo failed", ""};
  const int trace = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  std::vector<std::string> args{"--headless", "--frames", "1000000", "--trace", fifo, "--data-dir", dir + "/data"};
  args.insert(args.end(), more.begin(), more.end());
  testing_support::GameProcess game{testing_support::GameSetup(args)};
  int waiting = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::ioctl(trace, FIONREAD, &waiting) == 0 && waiting == 0 && !game.Ended() &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::string proc = "/proc/" + std::to_string(game.Pid());
  Mapped mapped{waiting > 0 ? ReadFile(proc + "/maps") : "no frame traced: " + game.Err(), ""};
  std::istringstream children(ReadFile(proc + "/task/" + std::to_string(game.Pid()) + "/children"));
  for (std::string child; children >> child;) mapped.children += ReadFile("/proc/" + child + "/maps");
  game.Kill();
  game.Wait();
  ::close(trace);
  return mapped;
}

// The window's libraries, and the module that brings them.
const char* const kWindowLibraries[] = {"orchard-window.so", "orchard-svg.so", "libSDL2",  "libfreetype", "libharfbuzz",
                                        "librsvg",           "libcairo",       "libpango", "libX11",      "libxcb",
                                        "libasound",         "libpulse"};

// A run that draws loads the window's, but leaves the pictures' to its picture process.
TEST(WindowModule, AHeadlessRunMapsNoLibraryOfTheWindowAndARunThatDrawsLoadsThem) {
  const Mapped headless = MappedWhilePlaying({});
  ASSERT_NE(headless.game.find("libc.so"), std::string::npos) << headless.game;
  for (const char* library : kWindowLibraries) EXPECT_EQ(headless.game.find(library), std::string::npos) << library;
  EXPECT_EQ(headless.children, "");

  const Mapped drawing = MappedWhilePlaying({"--screenshot", TempDirectory("mapped-shot") + "/last.png"});
  for (const char* library : {"orchard-window.so", "libSDL2"})
    EXPECT_NE(drawing.game.find(library), std::string::npos) << library << " in\n" << drawing.game;
  for (const char* library : {"orchard-svg.so", "librsvg", "libcairo"}) {
    EXPECT_EQ(drawing.game.find(library), std::string::npos) << library << " in\n" << drawing.game;
    EXPECT_NE(drawing.children.find(library), std::string::npos) << library << " in\n" << drawing.children;
  }
}

// The file with its build's name changed, so that it names another build.
std::string OfAnotherBuild(const fs::path& module) {
  std::string file = ReadFile(module);
  const std::size_t build = file.find(ORCHARD_VERSION "+");
  if (build != std::string::npos)
    file[build + std::string_view(ORCHARD_VERSION "+").size()] = 'x';  // never a hash's digit
  return file;
}

// A copy of the game whose window module, picture process or picture module under that is
// missing, is no module (or program), or comes from another build draws nothing: one line
// names the problem and the file or the places looked, status 1, for a window and for a
// screenshot alike (a window without a display stops before it needs pictures); a headless
// run that draws nothing needs none.
TEST(WindowModule, AGameWithoutItsOwnModuleSaysSoInOneLine) {
  const fs::path dir = TempDirectory("module");
  const fs::path bin = dir / "bin", game = bin / "orchard";
  fs::create_directories(bin);
  fs::copy_file(ORCHARD_BINARY, game);
  fs::create_directory_symlink(fs::path(ORCHARD_BINARY).parent_path() / "assets", bin / "assets");
  const std::vector<std::string> window{"--frames", "1"},
      screenshot{"--headless", "--frames", "1", "--screenshot", dir / "shot.png"};

  const struct {
    const char* file;
    fs::path built;
    std::string what, whenMissing, cannot;
    std::vector<std::vector<std::string>> runs;
  } modules[] = {
      {kWindowModuleFile,
       ORCHARD_WINDOW_MODULE,
       "the window module",
       "reinstall the game, or run it with --headless --frames N",
       "load",
       {window, screenshot}},
      {orchard::app::picture_protocol::kServerFile,
       ORCHARD_PICTURE_PROCESS,
       "the picture process",
       "reinstall the game",
       "start",
       {screenshot}},
      {orchard::app::kSvgModuleFile,
       ORCHARD_SVG_MODULE,
       "the picture module",
       "reinstall the game",
       "load",
       {screenshot}},
  };
  for (const auto& module : modules) {
    SCOPED_TRACE(module.what);
    const fs::path beside = bin / module.file;
    const fs::path installed = (bin / ORCHARD_INSTALLED_MODULES / module.file).lexically_normal();
    const struct {
      const char* what;
      std::string module;  // the file beside the game; empty: none
      std::string message;
    } cases[] = {
        {"missing", "",
         "orchard: cannot find " + module.what + ": looked for \"" + beside.string() + "\", \"" + installed.string() +
             "\"; " + module.whenMissing + "\n"},
        {"not a module", "not a shared object",
         "orchard: cannot " + module.cannot + " " + module.what + " \"" + beside.string() + "\": "},
        {"another build", OfAnotherBuild(module.built),
         "orchard: " + module.what + " \"" + beside.string() + "\" belongs to another build"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      fs::remove(beside);
      if (!c.module.empty()) {
        std::ofstream(beside, std::ios::binary) << c.module;
        fs::permissions(beside, fs::status(module.built).permissions());
      }
      for (const std::vector<std::string>& args : module.runs) {
        const auto run = RunExecutable(game, args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      }
      const auto headless = RunExecutable(game, {"--headless", "--frames", "1"});
      EXPECT_EQ(headless.status, 0) << headless.err;
      EXPECT_EQ(headless.err, "");
    }
    fs::copy_file(module.built, beside, fs::copy_options::overwrite_existing);  // in place for the next module
  }
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

// An install keeps the module in a library directory of its own, found from the game's
// real path, wherever the game is started from.
TEST(WindowModule, AnInstalledGameFindsItsModuleThroughALink) {
  const fs::path dir = TempDirectory("installed");
  const fs::path bin = dir / "bin", game = bin / "orchard";
  const fs::path installed = (bin / ORCHARD_INSTALLED_MODULES / kWindowModuleFile).lexically_normal();
  fs::create_directories(bin);
  fs::create_directories(installed.parent_path());
  fs::copy_file(ORCHARD_BINARY, game);
  fs::copy_file(ORCHARD_WINDOW_MODULE, installed);
  fs::copy_file(ORCHARD_SVG_MODULE, installed.parent_path() / orchard::app::kSvgModuleFile);
  fs::copy_file(ORCHARD_PICTURE_PROCESS, installed.parent_path() / orchard::app::picture_protocol::kServerFile);
  fs::create_directory_symlink(fs::path(ORCHARD_BINARY).parent_path() / "assets", bin / "assets");
  fs::create_directories(dir / "elsewhere");
  fs::create_symlink(game, dir / "elsewhere" / "orchard");
  const auto run = RunExecutable(dir / "elsewhere" / "orchard",
                                 {"--headless", "--frames", "1", "--size", "90x160", "--screenshot", dir / "shot.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

// Without an absolute path of its own the game tries no place: a relative one would let the
// current directory (here, the build tree, which holds a module) choose the code it runs.
TEST(WindowModule, AGameThatCannotTellWhereItLivesLoadsNoModule) {
  const fs::path before = fs::current_path();
  fs::current_path(fs::path(ORCHARD_WINDOW_MODULE).parent_path());
  for (const char* executable : {"", "orchard", "./orchard"}) {
    SCOPED_TRACE(executable);
    EXPECT_TRUE(orchard::app::ModulePlaces(executable, kWindowModuleFile).empty());
    const orchard::app::WindowModule module = orchard::app::LoadWindowModule(executable);
    EXPECT_TRUE(module.problem.starts_with("cannot find the window module: where the executable lives is unknown"))
        << module.problem;
    EXPECT_EQ(module.runWindow, nullptr);
  }
  fs::current_path(before);
}

}  // namespace
