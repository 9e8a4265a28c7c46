#include "app/Headless.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/InputScript.h"
#include "app/KeyInput.h"
#include "app/Screenshot.h"
#include "app/Trace.h"
#include "content/Content.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SettingsFile.h"

namespace orchard::app {

namespace {

constexpr int kClickPointer = 1000;  // clicks use a pointer of their own, so a held finger stays held

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "orchard: %s\n", message.c_str());
  return status;
}

// Applies one script command before the frame it names; an error message or "".
std::string Apply(const InputCommand& c, engine::Runtime& runtime, KeyGestures& keys) {
  using Phase = engine::Runtime::PointerPhase;
  const engine::PointerEvent at{c.pointer, {c.x, c.y}};
  switch (c.kind) {
    case InputCommand::Kind::Down:
      runtime.QueuePointer(Phase::Down, at);
      break;
    case InputCommand::Kind::Drag:
      runtime.QueuePointer(Phase::Drag, at);
      break;
    case InputCommand::Kind::Up:
      runtime.QueuePointer(Phase::Up, at);
      break;
    case InputCommand::Kind::Click: {
      engine::SceneObject* object = runtime.ActiveScene()->FindByPathSuffix(c.argument);
      auto* button = object ? object->Get<engine::Button>() : nullptr;
      auto* rect = object ? object->Get<engine::RectTransform>() : nullptr;
      if (!button || !rect || !button->IsSwitchedOn())
        return "line " + std::to_string(c.line) + ": no active button at \"" + c.argument + "\" on frame " +
               std::to_string(c.frame) + " in scene " + runtime.ActiveSceneName();
      const engine::PointerEvent press{kClickPointer, rect->ScreenCenter()};
      runtime.QueuePointer(Phase::Down, press);
      runtime.QueuePointer(Phase::Up, press);
      break;
    }
    case InputCommand::Kind::Key: {
      // Escape in the menu would quit a window; a headless run keeps to its --frames.
      const Key key = *KeyFromName(c.argument);
      keys.Press(key, runtime);
      keys.Release(key, runtime);
      break;
    }
    case InputCommand::Kind::KeyDown:
      keys.Press(*KeyFromName(c.argument), runtime);
      break;
    case InputCommand::Kind::KeyUp:
      keys.Release(*KeyFromName(c.argument), runtime);
      break;
    case InputCommand::Kind::Size:
      runtime.SetScreenSize({c.x, c.y});
      break;
  }
  return "";
}

}  // namespace

int RunHeadless(const Options& options) {
  InputScript script;
  if (options.input) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (*options.input != "-") {
      file.open(*options.input);
      if (!file) return Fail(2, "cannot read the input script " + *options.input);
      in = &file;
    }
    script = ParseInputScript(*in);
    if (!script.error.empty()) return Fail(2, "input script " + *options.input + ", " + script.error);
  }

  engine::Runtime runtime;
  content::RegisterContent(runtime);
  if (!runtime.HasScene(options.scene)) return Fail(2, "there is no scene \"" + options.scene + "\" (see --help)");

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (options.trace) {
    trace = &std::cout;
    if (*options.trace != "-") {
      traceFile.open(*options.trace);
      if (!traceFile) return Fail(2, "cannot write the trace file " + *options.trace);
      trace = &traceFile;
    }
  }

  // Everything that can be wrong with the input is known by now; only then touch the data directory.
  runtime.SetSettings(std::make_unique<engine::SettingsStore>(
      std::make_unique<engine::SettingsFile>(options.dataDir.value_or(engine::DefaultDataDirectory()))));
  runtime.SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  engine::Rng().Seed(
      options.seed.value_or(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));

  Screenshots screenshots(options);
  runtime.SetFrameObserver([&](engine::Runtime& r) {
    if (trace) *trace << TraceFrame(r).dump() << '\n';
    screenshots.AfterFrame(r);
  });
  runtime.Start(options.scene);

  KeyGestures keys;
  const float dt = static_cast<float>(1.0 / options.fps);
  std::size_t next = 0;
  for (long frame = 0; frame < *options.frames; ++frame) {
    for (; next < script.commands.size() && script.commands[next].frame == frame; ++next)
      if (std::string error = Apply(script.commands[next], runtime, keys); !error.empty())
        return Fail(2, "input script " + *options.input + ", " + error);
    keys.BeforeFrame(runtime);
    runtime.RunFrame(dt);
  }
  if (trace) trace->flush();
  if (trace && !*trace) return Fail(1, "writing the trace failed");
  return screenshots.Finish(runtime) ? 0 : 1;
}

}  // namespace orchard::app
