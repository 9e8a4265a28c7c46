#include "app/Headless.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/KeyInput.h"
#include "app/NativeStart.h"
#include "app/UserText.h"

namespace orchard::app {

namespace {

constexpr int kClickPointer = 1000;  // clicks use a pointer of their own, so a held finger stays held

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "orchard: %s\n", message.c_str());
  return status;
}

// Applies one script command before the frame it names; an error message or "".
std::string Apply(const InputCommand& c, GameHost& host) {
  using Phase = engine::Runtime::PointerPhase;
  switch (c.kind) {
    case InputCommand::Kind::Down:
      host.Pointer(Phase::Down, c.pointer, {c.x, c.y});
      break;
    case InputCommand::Kind::Drag:
      host.Pointer(Phase::Drag, c.pointer, {c.x, c.y});
      break;
    case InputCommand::Kind::Up:
      host.Pointer(Phase::Up, c.pointer, {c.x, c.y});
      break;
    case InputCommand::Kind::Click: {
      engine::Runtime& runtime = host.Runtime();
      engine::SceneObject* object = runtime.ActiveScene()->FindByPathSuffix(c.argument);
      auto* button = object ? object->Get<engine::Button>() : nullptr;
      auto* rect = object ? object->Get<engine::RectTransform>() : nullptr;
      if (!button || !rect || !button->IsSwitchedOn())
        return "line " + std::to_string(c.line) + ": no active button at " + Quoted(c.argument) + " on frame " +
               std::to_string(c.frame) + " in scene " + runtime.ActiveSceneName();
      host.Pointer(Phase::Down, kClickPointer, rect->ScreenCenter());
      host.Pointer(Phase::Up, kClickPointer, rect->ScreenCenter());
      break;
    }
    case InputCommand::Kind::Key: {
      // Escape in the menu would quit a window; a headless run keeps to its --frames.
      const Key key = *KeyFromName(c.argument);
      host.PressKey(key);
      host.ReleaseKey(key);
      break;
    }
    case InputCommand::Kind::KeyDown:
      host.PressKey(*KeyFromName(c.argument));
      break;
    case InputCommand::Kind::KeyUp:
      host.ReleaseKey(*KeyFromName(c.argument));
      break;
    case InputCommand::Kind::Size:
      host.SetScreenSize({c.x, c.y});
      break;
    case InputCommand::Kind::Insets:
      host.SetSafeArea({c.insets[3], c.insets[2], c.insets[1], c.insets[0]});
      break;
  }
  return "";
}

}  // namespace

int RunHeadless(const Options& options, FrameCapture* screenshots) {
#ifdef SIGPIPE
  // A trace reader that goes away (`| head`) makes the next write fail, which ends the run
  // with its message and status 1, instead of the signal killing the process silently.
  std::signal(SIGPIPE, SIG_IGN);
#endif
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

  GameHost host;
  if (!host.HasScene(options.scene)) return Fail(2, "there is no scene " + Quoted(options.scene) + " (see --help)");

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (options.trace) {
    trace = &std::cout;
    if (*options.trace != "-") {
      traceFile.open(*options.trace);
      if (!traceFile) return Fail(2, "cannot write the trace file " + Quoted(*options.trace));
      trace = &traceFile;
    }
  }

  // Everything that can be wrong with the input is known by now; only then touch the data directory.
  GameStart start = NativeStart(options);
  start.trace = trace != nullptr;
  if (screenshots) host.SetFrameObserver([screenshots](engine::Runtime& r) { screenshots->AfterFrame(r); });
  host.Start(std::move(start));

  std::size_t next = 0;
  for (long frame = 0; frame < *options.frames; ++frame) {
    for (; next < script.commands.size() && script.commands[next].frame == frame; ++next)
      if (std::string error = Apply(script.commands[next], host); !error.empty())
        return Fail(2, "input script " + Quoted(*options.input) + ", " + error);
    host.StepFrame();
    if (!trace) continue;
    *trace << host.LastTrace().dump() << '\n';
    if (!*trace) return Fail(1, "writing the trace failed");
  }
  if (trace) trace->flush();
  if (trace && !*trace) return Fail(1, "writing the trace failed");
  return !screenshots || screenshots->Finish(host.Runtime()) ? 0 : 1;
}

}  // namespace orchard::app
