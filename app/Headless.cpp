#include "app/Headless.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/KeyInput.h"
#include "app/NativeStart.h"
#include "app/UserText.h"

namespace orchard::app {

namespace {

constexpr std::streamsize kTraceBuffer = 1 << 20;

volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "orchard: %s\n", message.c_str());
  return status;
}

// Holds the game for the command's frames of the runner's clock on the host's own page (the
// pause overlay, How to play, Statistics, Daily): the clock goes on, the game does not.
void HoldGame(GameHost& host, const InputCommand& hold, FrameCapture* screenshots) {
  using Kind = InputCommand::Kind;
  const bool held = hold.kind == Kind::Pause        ? host.Pause()
                    : hold.kind == Kind::Help       ? host.ShowHowToPlay()
                    : hold.kind == Kind::Statistics ? host.ShowStatisticsPage()
                                                    : host.ShowDailyPage();
  if (!held) return;  // nothing to hold here
  for (int n = 0; n < hold.heldFrames && !stopAsked; ++n) host.Advance(host.FrameTime(), 1);
  if (screenshots) screenshots->Held(host);
  host.Resume();
}

}  // namespace

int RunHeadless(const Options& options, FrameCapture* screenshots) {
#ifdef SIGPIPE
  // A trace reader that goes away (`| head`) makes the next write fail, which ends the run
  // with its message and status 1, instead of the signal killing the process silently.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // Asked to stop, the run ends after the frame under way, its journal and records written.
  std::signal(SIGTERM, AskToStop);
  std::signal(SIGINT, AskToStop);
  if (!options.screenshots.empty() && !screenshots)
    return Fail(2, "this build cannot draw screenshots (built with ORCHARD_WINDOW=OFF)");
  InputScript script;
  if (options.input) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (*options.input != "-") {
      file.open(*options.input);
      if (!file) return Fail(2, "cannot read the input script " + Quoted(*options.input));
      in = &file;
    }
    script = ParseInputScript(*in);
    if (!script.error.empty()) return Fail(2, "input script " + Quoted(*options.input) + ", " + script.error);
  }

  ReplaySource replay;
  if (options.replay)
    if (std::string error = ReadReplay(*options.replay, replay); !error.empty()) return Fail(2, error);
  if (std::string error = CheckJournalPaths(options); !error.empty()) return Fail(2, error);

  JournalFiles journalFiles;  // declared before the host, which flushes into them as it ends
  GameHost host;
  const std::string& scene = options.replay ? replay.journal.header.scene : options.scene;
  if (!host.HasScene(scene)) return Fail(2, "there is no scene " + Quoted(scene) + " (see --help)");

  std::unique_ptr<char[]> traceBuffer;  // outlives the file, which flushes into it as it closes
  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (options.trace) {
    trace = &std::cout;
    if (*options.trace != "-") {
      // A few large writes rather than thousands of small ones: the system's share of a long
      // traced run was as much as the game's.
      traceBuffer = std::make_unique_for_overwrite<char[]>(kTraceBuffer);
      traceFile.rdbuf()->pubsetbuf(traceBuffer.get(), kTraceBuffer);
      traceFile.open(*options.trace);
      if (!traceFile) return Fail(2, "cannot write the trace file " + Quoted(*options.trace));
      trace = &traceFile;
    }
  }

  // Everything that can be wrong with the input is known by now; only then touch the data directory.
  GameStart start = NativeStart(options);
  start.trace = trace != nullptr;
  start.inputGoesOn = options.input.has_value();
  for (const InputCommand& c : script.commands)
    if (c.kind == InputCommand::Kind::Key || c.kind == InputCommand::Kind::KeyDown ||
        c.kind == InputCommand::Kind::KeyUp)
      start.scriptKeys.push_back(c);
  if (options.replay) StartFromHeader(replay.journal.header, start);
  AddJournals(options, options.journal, journalFiles, start);
  if (screenshots) host.SetFrameObserver([screenshots, &host](engine::Runtime&) { screenshots->AfterFrame(host); });
  host.Start(std::move(start));
  if (options.replay) host.Replay(replay.journal);

  // A resumed game goes on from where its journal ends, and the script with it; so does a
  // game continued from the menu, whose frames are played back inside one step.
  const long frames = options.frames.value_or(replay.journal.frames);
  std::size_t next = 0;
  for (long frame = host.Runtime().FrameCount(); frame < frames && !stopAsked; frame = host.Runtime().FrameCount()) {
    while (next < script.commands.size() && script.commands[next].frame < frame) ++next;
    for (; next < script.commands.size() && script.commands[next].frame == frame; ++next) {
      const InputCommand& c = script.commands[next];
      if (c.kind == InputCommand::Kind::Pause || c.kind == InputCommand::Kind::Help ||
          c.kind == InputCommand::Kind::Statistics || c.kind == InputCommand::Kind::Daily)
        HoldGame(host, c, screenshots);
      else if (std::string error = host.Apply(c); !error.empty())
        return Fail(2, "input script " + Quoted(*options.input) + ", line " + std::to_string(c.line) + ": " + error);
    }
    host.StepFrame();
    if (!trace) continue;
    const std::string& line = host.LastTraceLine();
    trace->write(line.data(), static_cast<std::streamsize>(line.size())).put('\n');
    if (!*trace) return Fail(1, "writing the trace failed");
  }
  if (trace) trace->flush();
  if (trace && !*trace) return Fail(1, "writing the trace failed");
  if (stopAsked) return Fail(1, "stopped by a signal before frame " + std::to_string(frames));
  if (screenshots && !screenshots->Finish(host)) return 1;
  if (replay.claimedScore && frames >= replay.journal.frames) {
    const ReplayVerdict verdict = JudgeReplay(*replay.claimedScore, host.GameScore());
    std::fprintf(stderr, "orchard: %s\n", verdict.words.c_str());
    if (!verdict.verified) return 1;
  }
  return 0;
}

}  // namespace orchard::app
