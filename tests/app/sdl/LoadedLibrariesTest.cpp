#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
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

// The picture libraries stay out of a run until it draws a picture, and then come into the
// game itself: no other process is started.
TEST(LoadedLibraries, AHeadlessRunMapsNoPictureLibraryAndARunThatDrawsLoadsThemItself) {
  const char* const pictureLibraries[] = {"librsvg", "libcairo.so", "libpango"};
  const Mapped headless = MappedWhilePlaying({});
  ASSERT_NE(headless.game.find("libc.so"), std::string::npos) << headless.game;
  for (const char* library : pictureLibraries) EXPECT_EQ(headless.game.find(library), std::string::npos) << library;

  const Mapped drawing = MappedWhilePlaying({"--screenshot", TempDirectory("mapped-shot") + "/last.png"});
  for (const char* library : pictureLibraries)
    EXPECT_NE(drawing.game.find(library), std::string::npos) << library << " in\n" << drawing.game;
  for (const Mapped& run : {headless, drawing}) EXPECT_EQ(run.children, "");
}

}  // namespace
