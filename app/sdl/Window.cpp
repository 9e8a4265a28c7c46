#include "app/sdl/Window.h"

#include <SDL.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/NativeStart.h"
#include "app/UserText.h"
#include "app/sdl/Mixer.h"
#include "app/sdl/Renderer.h"
#include "app/sdl/SvgRaster.h"
#include "app/sdl/WindowInput.h"
#include "app/sdl/WindowPlacement.h"
#include "engine/SettingsFile.h"

namespace orchard::app {

namespace {

constexpr int kMostFramesPerPresent = 3;  // a stalled or suspended window slows the game rather than jumping
constexpr double kDesktopShare = 0.92;    // of the usable desktop the first window may take

int NoDisplay(const std::string& why) {
  std::fprintf(stderr, "orchard: no display to open the game window on (%s); run it with --headless --frames N\n",
               why.c_str());
  return 2;
}

// Why there is no display to try, before SDL tries one: none named (DISPLAY, WAYLAND_DISPLAY,
// SDL_VIDEODRIVER) and no Wayland socket where a client looks for one by default; "" else.
std::string NoDisplayToTry() {
  for (const char* named : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(named); value && *value) return "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", error)) return "";
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Seconds since the kernel started this process, from /proc; negative when unknown.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;  // after the name come fields 3, 4, ...; field 22 is the start in clock ticks since boot
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

// The first window: the asked size, shrunk to fit the desktop.
SDL_Point FirstWindowSize(const Options& options) {
  SDL_Rect usable{0, 0, options.width, options.height};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double fit =
      std::min({1.0, kDesktopShare * usable.w / options.width, kDesktopShare * usable.h / options.height});
  return {std::max(1, static_cast<int>(options.width * fit)), std::max(1, static_cast<int>(options.height * fit))};
}

struct SdlSession {
  SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  ~SdlSession() { SDL_Quit(); }
  bool ok;
};

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// Whether the renderer draws with OpenGL on the processor (a machine without a GPU): SDL's
// own software renderer is faster there, starts sooner and takes far less memory.
bool OnSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, software)) return true;
  return false;
}

// Without a graphics device node there is no GPU to draw with: OpenGL would be software.
bool HasGraphicsDevice() {
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error) && !std::filesystem::is_empty("/dev/dri", error);
}

// A renderer of this kind, with vsync when it has it.
SDL_Renderer* CreateRenderer(SDL_Window* window, Uint32 kind) {
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kind | SDL_RENDERER_PRESENTVSYNC)) return renderer;
  return SDL_CreateRenderer(window, -1, kind);
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // SDL's software renderer shows its frames straight on the window's own surface rather
  // than through an OpenGL texture (which would load a software OpenGL after all, some
  // 50 ms at start), also when asked for by name; SDL_FRAMEBUFFER_ACCELERATION overrides.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as SDL gives it.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && !HasGraphicsDevice()) return CreateRenderer(window, SDL_RENDERER_SOFTWARE);
  if (SDL_Renderer* renderer = CreateRenderer(window, SDL_RENDERER_ACCELERATED)) {
    if (chosen || !OnSoftwareOpenGl(renderer)) return renderer;
    SDL_DestroyRenderer(renderer);
  }
  return CreateRenderer(window, SDL_RENDERER_SOFTWARE);
}

WindowGeometry Geometry(const SdlWindow& w) {
  WindowGeometry g;
  SDL_GetWindowSize(w.window, &g.windowWidth, &g.windowHeight);
  SDL_GetRendererOutputSize(w.renderer, &g.drawableWidth, &g.drawableHeight);
  return g;
}

// The shortest frame: the display's refresh period, so a renderer whose vsync does not
// hold (software, some virtual displays) does not spin.
double ShortestFrame(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window);
  const int hz =
      index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return 1.0 / hz;
}

// Where the window opens: where it was left, unless this run asks for a size of its own;
// else the asked size fitted to the desktop, centred.
SDL_Rect OpeningPlace(const Options& options, const WindowPlacement& placement) {
  const bool sizeAsked = options.width != Options{}.width || options.height != Options{}.height;
  if (const auto remembered = placement.Fitting(DisplayBounds()); remembered && !sizeAsked) return *remembered;
  const SDL_Point size = FirstWindowSize(options);
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
}

// The events after which the game may be stopped without another word: the journal is
// written out at once.
bool MayStopSoon(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_LOWMEMORY:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
             event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
      return false;
  }
}

// Once a link's game has played out, a band over the game, the title and stderr say whether
// it reached the score the link claims, once.
void ShowVerdict(SDL_Window* window, GameHost& host, ReplaySource& replay) {
  if (!replay.claimedScore) return;
  const ReplayVerdict verdict = JudgeReplay(*replay.claimedScore, host.GameScore());
  std::fprintf(stderr, "orchard: %s\n", verdict.words.c_str());
  host.ShowNotice(verdict.words);
  SDL_SetWindowTitle(window,
                     ("Orchard: replay, " + std::string(verdict.verified ? "verified" : "not verified")).c_str());
  replay.claimedScore.reset();
}

// The result the player asked to share goes to the desktop's clipboard; the title says so.
void CopyShared(SDL_Window* window, const std::string& shared) {
  const bool copied = SDL_SetClipboardText(shared.c_str()) == 0;
  SDL_SetWindowTitle(window, copied ? "Orchard: your result and its replay link are on the clipboard"
                                    : "Orchard: the clipboard could not take your result");
}

void SetIcon(SDL_Window* window, RasterCache* rasterCache) {
  if (SDL_Surface* icon = PictureSurface(Pictures::DefaultDirectory(), "ui/icon", 64, 64, rasterCache)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

// The C library would raise its thresholds to the largest block freed: after the first
// large raster goes, every raster up to 32 MB lives in the heap, whose holes and top stay
// resident (4-7 MB at 1080x1920). Fixed at a megabyte, a raster larger than that (a
// background, a board's frame, a pop) has pages of its own that go back when it goes, and
// the heap keeps at most a megabyte unused at its top. A user's own settings are kept.
void KeepFewPagesUnused() {
  constexpr int kOwnPagesFrom = 1 << 20;
  if (const char* tunables = std::getenv("GLIBC_TUNABLES"); tunables && std::strstr(tunables, "glibc.malloc.")) return;
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
  mallopt(M_TRIM_THRESHOLD, kOwnPagesFrom);
}

// What the window shows, so that a frame is presented only when it shows something else:
// an idle window redrawing the same picture keeps a core and the X server busy.
struct Shown {
  // Frames still presented after the last change: pictures drawn from a raster of another
  // size meanwhile are drawn from their own once they have settled (app/sdl/Pictures.h).
  static constexpr long kSettlingFrames = 60;
  DrawList list;
  ScreenArea area{-1, -1, -1, -1};
  long sinceChange = 0;
  bool exposed = true;  // what was presented may be gone (a window event)

  // Whether to draw and present `next` on `area` (a replay's finger marks change every frame).
  bool Again(const DrawList& next, const ScreenArea& on, bool replaying) {
    if (exposed || replaying || !(on == area) || !ShowsTheSame(next, list)) {
      list.background = next.background;
      list.items = next.items;
      area = on;
      exposed = false;
      sinceChange = 0;
      return true;
    }
    return ++sinceChange < kSettlingFrames;
  }
};

// The time of whole frames (events, steps, drawing and presenting), past the first second,
// in tenths of a millisecond: a count for each, so that counting allocates nothing.
class FrameTimes {
 public:
  void Add(long frame, double seconds) {
    if (frame < kSkippedFrames) return;
    ++tenths_[std::min<std::size_t>(tenths_.size() - 1, static_cast<std::size_t>(seconds * 1e4))];
    ++counted_;
  }
  void Say() const {
    if (counted_ == 0) return;
    long over = 0;
    for (std::size_t t = kBudgetTenths; t < tenths_.size(); ++t) over += tenths_[t];
    std::fprintf(stderr,
                 "orchard: %ld whole frames after the first second: median %.1f ms, p99 %.1f ms, %ld over 8.3 ms\n",
                 counted_, At(0.5), At(0.99), over);
  }

 private:
  static constexpr long kSkippedFrames = 60;
  static constexpr std::size_t kBudgetTenths = 83;  // a frame at 120 Hz
  double At(double share) const {
    long seen = 0;
    for (std::size_t t = 0; t < tenths_.size(); ++t)
      if ((seen += tenths_[t]) > static_cast<long>(share * static_cast<double>(counted_)))
        return static_cast<double>(t) / 10;
    return static_cast<double>(tenths_.size()) / 10;
  }
  std::array<long, 500> tenths_{};
  long counted_ = 0;
};

void ToggleFullScreen(SDL_Window* window) {
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

int RunWindow(const Options& options) {
  // A touch is a finger, never also a mouse click, and the mouse is never also a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The window's class is the application id, so a desktop shows it with its menu entry's icon.
  setenv("SDL_VIDEO_X11_WMCLASS", ORCHARD_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", ORCHARD_APP_ID, 0);
  // The game takes keys, never typed text, so X's input method needs no table of compose
  // sequences: reading the locale's costs some 5 ms at start. A user's own is kept.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  KeepFewPagesUnused();
  // Without a display the video libraries SDL tries would each print a line of their own.
  if (const std::string why = NoDisplayToTry(); !why.empty()) return NoDisplay(why);
  SdlSession sdl;
  if (!sdl.ok) return NoDisplay(SDL_GetError());
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "dummy" || driver == "offscreen") return NoDisplay("the video driver \"" + driver + "\" shows nothing");

  ReplaySource replay;
  if (options.replay)
    if (const std::string error = ReadReplay(*options.replay, replay); !error.empty()) {
      std::fprintf(stderr, "orchard: %s\n", error.c_str());
      return 2;
    }
  if (const std::string error = CheckJournalPaths(options); !error.empty()) {
    std::fprintf(stderr, "orchard: %s\n", error.c_str());
    return 2;
  }

  // Declared inside the SDL session: the host's scene goes before SDL quits; the journal
  // files before the host, which flushes into them as it ends.
  JournalFiles journalFiles;
  GameHost host;
  if (!options.replay && !host.HasScene(options.scene)) {
    std::fprintf(stderr, "orchard: there is no scene %s (see --help)\n", Quoted(options.scene).c_str());
    return 2;
  }

  SdlWindow w;
  WindowPlacement placement(options.dataDir ? options.dataDir : engine::DefaultDataDirectory());
  const SDL_Rect place = OpeningPlace(options, placement);
  w.window =
      SDL_CreateWindow("Orchard", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) return NoDisplay(SDL_GetError());
  SDL_SetWindowMinimumSize(w.window, 90, 160);
  w.renderer = CreateRenderer(w.window);
  if (!w.renderer) return NoDisplay(SDL_GetError());

  // Opened once the first frame is shown, with the icon: a sound server may take a while.
  std::optional<Mixer> mixer;
  const auto cacheDirectory = RasterCache::DefaultDirectory();
  std::optional<RasterCache> rasterCache;
  if (cacheDirectory) rasterCache.emplace(*cacheDirectory);
  Renderer renderer(w.renderer, Pictures::Sizing::Settled, rasterCache ? &*rasterCache : nullptr);
  WindowInput input;

  GameStart start = NativeStart(options);
  start.playsSounds = true;
  if (const ScreenArea area = Geometry(w).Area(); !area.Empty()) start.screenSize = area.ScreenSize();
  // A replay plays at the sizes its journal gives; the window keeps no journal of it.
  if (options.replay)
    StartFromHeader(replay.journal.header, start);
  else
    start.shareLinkBase = options.linkBase.value_or(std::string(kDefaultLinkBase));
  const auto dataDir = options.dataDir ? options.dataDir : engine::DefaultDataDirectory();
  AddJournals(options, options.replay || !dataDir ? std::nullopt : std::optional(*dataDir / "journal"), journalFiles,
              start);
  host.Start(std::move(start));
  if (options.replay) host.Replay(replay.journal);

  const double shortestFrame = ShortestFrame(w.window);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const bool timing = std::getenv("ORCHARD_TIMING") != nullptr;
  Shown shown;
  bool unstepped = true;  // what the host would draw is of no frame run yet
  const auto advance = [&](double seconds, int most) {
    if (host.Advance(seconds, most) > 0) unstepped = !host.Runtime().LastFrame().loads.empty();
  };
  FrameTimes frameTimes;
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const WindowGeometry geometry = Geometry(w);
    bool quit = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (MayStopSoon(event)) host.FlushJournal();
      const WindowInput::Request request = input.Handle(event, geometry, host);
      quit = quit || request == WindowInput::Request::Quit;
      if (request == WindowInput::Request::ToggleFullScreen) ToggleFullScreen(w.window);
      shown.exposed = shown.exposed || event.type == SDL_WINDOWEVENT;  // uncovered, resized, moved to a display
    }
    if (quit) break;

    const ScreenArea area = Geometry(w).Area();
    const bool replaying = options.replay && host.Runtime().FrameCount() < replay.journal.frames;
    if (options.replay && !replaying) ShowVerdict(w.window, host, replay);
    if (const std::optional<std::string> shared = host.TakeShare()) CopyShared(w.window, *shared);
    if (!area.Empty() && !replaying && !(area.ScreenSize() == host.ScreenSize())) {
      host.SetScreenSize(area.ScreenSize());
      unstepped = true;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    advance(static_cast<double>(now - last) / ticksPerSecond, kMostFramesPerPresent);
    last = now;
    // A scene no frame has run yet (the first, one just loaded) or a size no frame has run
    // at has neither its background fitted nor its layout: it runs its next frame now
    // rather than show the clear colour for a frame (a paused game runs none).
    if (unstepped && !host.Paused()) advance(host.FrameTime(), 1);

    const DrawList& list = host.Draw();
    if (shown.Again(list, area, replaying)) {
      if (replaying && !area.Empty()) {
        // Drawn at the journal's screen size, scaled into the window's area.
        const float scale = static_cast<float>(area.width) / host.ScreenSize().x;
        SDL_RenderSetScale(w.renderer, scale, scale);
        renderer.Draw(list, {static_cast<int>(static_cast<float>(area.x) / scale),
                             static_cast<int>(static_cast<float>(area.y) / scale),
                             static_cast<int>(host.ScreenSize().x), static_cast<int>(host.ScreenSize().y)});
        SDL_RenderSetScale(w.renderer, 1, 1);
      } else {
        renderer.Draw(list, area);
      }
      SDL_RenderPresent(w.renderer);
    }
    if (timing && frame == 0)
      std::fprintf(stderr, "orchard: first frame presented %.0f ms after the process started\n",
                   SecondsSinceProcessStart() * 1000);
    if (!mixer) {
      mixer.emplace();
      SetIcon(w.window, rasterCache ? &*rasterCache : nullptr);
    }
    mixer->SetMuted(host.Muted());
    for (const engine::SoundClip* clip : host.TakeSounds()) mixer->Play(*clip);

    const Uint64 frameEnd = SDL_GetPerformanceCounter();
    if (timing) frameTimes.Add(frame, static_cast<double>(frameEnd - frameStart) / ticksPerSecond);
    const double spent = static_cast<double>(frameEnd - now) / ticksPerSecond;
    if (spent < shortestFrame - 0.002) SDL_Delay(static_cast<Uint32>((shortestFrame - spent) * 1000));
  }
  if (timing) frameTimes.Say();
  if (const auto left = PlacementOf(w.window)) placement.Remember(*left);
  return 0;
}

}  // namespace orchard::app
