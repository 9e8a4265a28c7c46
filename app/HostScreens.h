#pragma once
// The pages the game host shows over the game by itself: the pause overlay (Resume, How
// to play, Home) and the How to play page (content/HostPages.h). They run in a runtime of
// their own, so no tap, key or frame of theirs reaches the game, its journal or its trace;
// while one is shown the host steps no frame of the game.
//
// Contract:
// - Show opens a page between frames; the How to play page goes back, on Back, to the page
//   it was opened from (the overlay, or none: the menu).
// - Pointer takes a front end's pointer events while a page is shown; Step runs one frame
//   of the front end's clock and says what the player chose in it.
// - Keys act at once: the pause key resumes from the overlay and goes back from How to
//   play, Statistics and Daily; Escape goes home from the overlay and back from the others.
// - A board chosen on the Daily page closes it: the host starts that board's daily.

#include <string>
#include <vector>

#include "app/DrawList.h"
#include "app/KeyInput.h"
#include "content/HostPages.h"
#include "engine/Runtime.h"

namespace orchard::app {

class HostScreens {
 public:
  enum class Page { None, Paused, HowToPlay, Statistics, Daily };
  // What the player chose on a page, for the host to carry out: Daily, the daily of ChosenBoard.
  enum class Choice { None, Resume, Home, Daily };

  HostScreens();

  void Show(Page page);
  // The Statistics page of these settings, today being Daily #`today`.
  void ShowStatistics(const engine::SettingsValues& values, std::int32_t today);
  // The Daily page of these settings on `day`.
  void ShowDaily(const engine::SettingsValues& values, content::DailyDay day);
  // The board whose daily the last Daily choice was.
  const std::string& ChosenBoard() const { return chosenBoard_; }
  Page Shown() const { return page_; }
  // The shown page's scene, null when none is shown: where its buttons are.
  engine::Scene* ShownScene() { return page_ == Page::None ? nullptr : runtime_.ActiveScene(); }

  void SetScreen(engine::Vector2 size, engine::ScreenInsets safe, float density);
  // Whether the pages tell the desktop's keys or the touch wording alone; takes effect at
  // the next Show.
  void SetKeysTold(bool told) { keysTold_ = told; }

  void Pointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at);
  Choice PressKey(Key key);
  Choice Step(double seconds);

  // The shown page's items, drawn over the game's.
  void AppendTo(DrawList& list);
  // The clicks the pages played since the last call.
  std::vector<const engine::SoundClip*> TakeSounds();

 private:
  enum class Tap { None, Resume, HowToPlay, Home, Back, Daily };

  void Open(Page page);
  void WireDailyBoards();
  Choice Carry(Tap tap);

  engine::Runtime runtime_;
  engine::RecordingSink& recorder_;
  Page page_ = Page::None;
  Page back_ = Page::None;             // where How to play goes back to
  engine::SettingsValues statistics_;  // what the Statistics and Daily pages show
  std::int32_t today_ = 0;
  content::DailyDay day_;
  std::string chosenBoard_;
  Tap tapped_ = Tap::None;  // by a click in the frame being run
  bool keysTold_ = true;
  DrawList drawn_;
};

}  // namespace orchard::app
