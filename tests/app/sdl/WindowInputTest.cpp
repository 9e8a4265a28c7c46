/*
 * Feeds hand-built SDL events to a WindowInput and checks what comes out: pointer events in the
 * scene, requests returned to the window, and the host's pause and mute state. A fixture starts a
 * host on a scene that records its touches, and events go in through Feed. Touches and scene
 * changes are read after one step of the host; requests, pause and mute are read straight away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sdl/WindowInput.h"
#include "content/Layout.h"

namespace {

using orchard::app::GameHost;
using orchard::app::GameStart;
using orchard::app::WindowGeometry;
using orchard::app::WindowInput;

// A touch zone over the whole screen that writes down what reaches it.
class Recorder : public engine::Behaviour, public engine::PointerHandler {
 public:
  struct Seen {
    char phase;  // 'd'own, 'm'ove, 'u'p
    int pointer;
    engine::Vector2 at;
    // Memberwise equality, which lets a test compare a whole recorded list with the expected one,
    // order included.
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  std::vector<Seen> seen;
  void OnPointerDown(const engine::PointerEvent& e) override { seen.push_back({'d', e.pointer, e.position}); }
  void OnDrag(const engine::PointerEvent& e) override { seen.push_back({'m', e.pointer, e.position}); }
  void OnPointerUp(const engine::PointerEvent& e) override { seen.push_back({'u', e.pointer, e.position}); }
};

// GoogleTest prints a failed comparison through this, so a touch reads as "d1(500,600)": phase,
// pointer, then position.
std::ostream& operator<<(std::ostream& out, const Recorder::Seen& s) {
  return out << s.phase << s.pointer << "(" << s.at.x << "," << s.at.y << ")";
}

// A game host whose scene `scene` is a recorder over the whole screen.
struct InputFixture {
  // The scene builder registered below captures this fixture, so the fixture must stay where it
  // was constructed for as long as the host may build the scene.
  GameHost host;
  // Null until the host builds the scene; it then points to a component the scene holds, so it
  // must not be used after that scene is gone.
  Recorder* recorder = nullptr;
  WindowInput input;
  WindowGeometry geometry;

  explicit InputFixture(WindowGeometry g, const std::string& scene = "Fixture") : geometry(g) {
    // Registered before Start, which is given the scene by this name. A test may pass the name of
    // one of the game's scenes, such as "Scene2x1", to see how keys act there.
    host.Runtime().RegisterScene(scene, [this](engine::Scene& s) {
      auto& canvas = orchard::content::AddCanvas(s);
      recorder = &orchard::content::AddUi(canvas, "Zone", orchard::content::UiPlacement::Fill()).Add<Recorder>();
    });
    GameStart start;
    start.scene = scene;
    // The screen takes its size from the same geometry that Feed hands to the input, so recorded
    // positions and the scene's zone share one scale.
    start.screenSize = g.Area().ScreenSize();
    host.Start(std::move(start));
  }
  WindowInput::Request Feed(const SDL_Event& e) { return input.Handle(e, geometry, host); }
};

// The button argument counts only for presses and releases; a motion ignores it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    // Filled by position: type, timestamp, window, mouse, held buttons, x, y and the two relative
    // moves. The mask says the left button is held, so a test can show that the mask alone does
    // not start a drag.
    e.motion = {type, 0, 1, which, SDL_BUTTON_LMASK, x, y, 0, 0};
  } else {
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// x and y are fractions of the window measured from its top left, so 0.3, 0.1 in a window of 1000
// x 1000 becomes 300, 900 once y points up.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks a key press that the system generated because the key is held down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  return e;
}

TEST(WindowInput, MouseAndFingersBecomePointersInGamePixelsYUp) {
  // A click at 270, 480 doubles to 540, 960, and y becomes 1920 - 960 = 960. A release at y 0, the
  // top edge, becomes 1920.
  const WindowGeometry highDensity{540, 960, 1080, 1920};  // two pixels per window unit
  const WindowGeometry square{1000, 1000, 1000, 1000};     // the game fills it
  struct Case {
    const char* name;
    WindowGeometry geometry;
    std::vector<SDL_Event> events;
    std::vector<Recorder::Seen> seen;
  } cases[] = {
      {"mouse press, drag and release on a high-density window",
       highDensity,
       {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), Mouse(SDL_MOUSEMOTION, 300, 480), Mouse(SDL_MOUSEBUTTONUP, 300, 0)},
       {{'d', 0, {540, 960}}, {'m', 0, {600, 960}}, {'u', 0, {600, 1920}}}},
      {"mouse in a square window",
       square,
       {Mouse(SDL_MOUSEBUTTONDOWN, 318, 900), Mouse(SDL_MOUSEBUTTONUP, 100, 900)},
       {{'d', 0, {318, 100}}, {'u', 0, {100, 100}}}},
      {"fingers are fractions of the window, each with a pointer of its own",
       square,
       {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 88, 0.3f, 0.1f),
        Finger(SDL_FINGERMOTION, 77, 0.5f, 0.4f), Finger(SDL_FINGERUP, 88, 0.3f, 0.1f),
        Finger(SDL_FINGERUP, 77, 0.5f, 0.4f)},
       {{'d', 1, {500, 500}}, {'d', 2, {300, 900}}, {'m', 1, {500, 600}}, {'u', 2, {300, 900}}, {'u', 1, {500, 600}}}},
      {"SDL's mouse copies of a touch, motion without a press and other buttons are not pointers",
       square,
       {Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEMOTION, 510, 500),
        Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, 0, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 500, 500),
        Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so that no pressed button or finger carries over into the
    // next.
    InputFixture f(c.geometry);
    for (const SDL_Event& e : c.events) f.Feed(e);
    // One step delivers the whole list: a press, its moves and its release may all fall within a
    // single frame and still arrive separately and in order.
    f.host.StepFrame();
    EXPECT_EQ(f.recorder->seen, c.seen);
  }
}

// Finger 10 takes pointer 1 and finger 11 takes pointer 2. Lifting 10 frees pointer 1, so finger
// 12 gets 1 and not 3, although 2 is still down.
TEST(WindowInput, AFingerLiftedAndPutDownAgainReusesTheFreePointer) {
  InputFixture f({1080, 1920, 1080, 1920});
  f.Feed(Finger(SDL_FINGERDOWN, 10, 0.1f, 0.5f));
  f.Feed(Finger(SDL_FINGERDOWN, 11, 0.2f, 0.5f));
  f.Feed(Finger(SDL_FINGERUP, 10, 0.1f, 0.5f));
  f.Feed(Finger(SDL_FINGERDOWN, 12, 0.3f, 0.5f));
  f.host.StepFrame();
  // Fatal on a mismatch, because the next lines index the fourth record.
  ASSERT_EQ(f.recorder->seen.size(), 4u);
  EXPECT_EQ(f.recorder->seen[3].phase, 'd');
  EXPECT_EQ(f.recorder->seen[3].pointer, 1);
}

TEST(WindowInput, KeysAskTheWindowToQuitOrGoFullScreen) {
  using Request = WindowInput::Request;
  // Escape depends on the scene: in Scene0x0 it asks the window to quit, while in Scene6x1 below
  // it asks nothing of the window and leads back to Scene0x0.
  InputFixture menu({1080, 1920, 1080, 1920}, "Scene0x0");
  EXPECT_EQ(menu.Feed(KeyEvent(SDL_KEYDOWN, SDLK_F11)), Request::ToggleFullScreen);
  EXPECT_EQ(menu.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1)), Request::None);  // a system repeat
  EXPECT_EQ(menu.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), Request::Quit);
  // Muting is settled between input and host, so the window gets no request. Asking to quit just
  // before did not stop the input from handling further keys.
  EXPECT_EQ(menu.Feed(KeyEvent(SDL_KEYDOWN, SDLK_m)), Request::None);
  EXPECT_TRUE(menu.host.Muted());
  SDL_Event close{};
  close.type = SDL_QUIT;
  EXPECT_EQ(menu.Feed(close), Request::Quit);

  InputFixture mode({1080, 1920, 1080, 1920}, "Scene6x1");
  EXPECT_EQ(mode.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), Request::None);
  mode.host.StepFrame();
  EXPECT_EQ(mode.host.Runtime().ActiveSceneName(), "Scene0x0");
}

TEST(WindowInput, PAndSpaceAndAWindowLeftAloneReachTheHostsPause) {
  const auto windowEvent = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  struct Case {
    const char* what;
    SDL_Event event;
    bool paused;  // expected on a board
  } cases[] = {
      {"P", KeyEvent(SDL_KEYDOWN, SDLK_p), true},
      {"Space", KeyEvent(SDL_KEYDOWN, SDLK_SPACE), true},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), true},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},  // the player resumes, not the focus
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pause keys toggle, so each case needs a board that is not yet paused.
    InputFixture board({1080, 1920, 1080, 1920}, "Scene2x1");
    board.Feed(c.event);
    EXPECT_EQ(board.host.Paused(), c.paused);
  }
  InputFixture board({1080, 1920, 1080, 1920}, "Scene2x1");
  board.Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  // Were the release to toggle as well, the P press after it would pause the board again and the
  // check would fail.
  board.Feed(KeyEvent(SDL_KEYUP, SDLK_SPACE));
  board.Feed(KeyEvent(SDL_KEYDOWN, SDLK_p));  // the other pause key resumes
  EXPECT_FALSE(board.host.Paused());
}

}  // namespace
