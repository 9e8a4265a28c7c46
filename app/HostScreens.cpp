/*
 * Runs the host's own pages in a separate engine runtime and turns taps and keys on them into a
 * choice for the host. Opening a page starts its scene and wires its buttons; a click during Step
 * only notes a tap, and Carry acts on it once the frame has run. Keys skip the note and go to
 * Carry directly. What a page shows must be stored before its scene starts, as the scene builders
 * read it from the members.
 */
#include "app/HostScreens.h"

#include <utility>

namespace orchard::app {

// recorder_ is bound by a call on runtime_, so runtime_ must stay declared before it. The builders
// capture this and read the members when they run, not when they are registered.
HostScreens::HostScreens() : recorder_(runtime_.RecordSounds()) {
  runtime_.RegisterScene(content::kPausedPage, [this](engine::Scene& s) { content::BuildPausedPage(s, keysTold_); });
  runtime_.RegisterScene(content::kHowToPlayPage,
                         [this](engine::Scene& s) { content::BuildHowToPlayPage(s, keysTold_); });
  runtime_.RegisterScene(content::kStatisticsPage,
                         [this](engine::Scene& s) { content::BuildStatisticsPage(s, statistics_, today_); });
  runtime_.RegisterScene(content::kDailyPage,
                         [this](engine::Scene& s) { content::BuildDailyPage(s, statistics_, day_); });
}

void HostScreens::ShowStatistics(const engine::SettingsValues& values, std::int32_t today) {
  statistics_ = values;
  today_ = today;
  Show(Page::Statistics);
}

void HostScreens::ShowDaily(const engine::SettingsValues& values, content::DailyDay day) {
  statistics_ = values;
  day_ = std::move(day);
  Show(Page::Daily);
}

void HostScreens::Show(Page page) {
  // Set before Open, which overwrites page_. From the overlay back_ becomes Paused; with no page
  // shown it becomes None, so Back then returns to the game.
  back_ = page == Page::HowToPlay ? page_ : Page::None;
  Open(page);
}

void HostScreens::Open(Page page) {
  page_ = page;
  // Drops a tap noted on the page before, so it cannot act on the new one.
  tapped_ = Tap::None;
  if (page == Page::None) return;
  runtime_.Start(page == Page::Paused       ? content::kPausedPage
                 : page == Page::HowToPlay  ? content::kHowToPlayPage
                 : page == Page::Statistics ? content::kStatisticsPage
                                            : content::kDailyPage);
  const std::pair<const char*, Tap> buttons[] = {
      {"Resume", Tap::Resume}, {"HowToPlay", Tap::HowToPlay}, {"Home", Tap::Home}, {"Back", Tap::Back}};
  // A page need not have each of these buttons: a name that is not found is skipped.
  for (const auto& [name, tap] : buttons) {
    engine::SceneObject* object = runtime_.ActiveScene()->FindByPathSuffix(name);
    if (auto* button = object ? object->Get<engine::Button>() : nullptr)
      button->onClick.Add([this, tap = tap] { tapped_ = tap; });
  }
  if (page == Page::Daily) WireDailyBoards();
}

// A board the page offers no daily of has no button to wire.
void HostScreens::WireDailyBoards() {
  for (const auto& [board, title] : content::kDailyBoards) {
    engine::SceneObject* object = runtime_.ActiveScene()->FindByPathSuffix(content::DailyPlayButton(board));
    if (auto* button = object ? object->Get<engine::Button>() : nullptr)
      button->onClick.Add([this, board = std::string(board)] {
        tapped_ = Tap::Daily;
        // Kept after the page closes, so the host can still read it once Carry has returned Daily.
        chosenBoard_ = board;
      });
  }
}

void HostScreens::SetScreen(engine::Vector2 size, engine::ScreenInsets safe, float density) {
  runtime_.SetScreenSize(size);
  runtime_.SetSafeArea(safe);
  runtime_.SetPixelDensity(density);
}

void HostScreens::Pointer(engine::Runtime::PointerPhase phase, int pointer, engine::Vector2 at) {
  runtime_.QueuePointer(phase, {pointer, at});
}

HostScreens::Choice HostScreens::PressKey(Key key) {
  const bool pauseKey = key == Key::Pause;
  if (page_ == Page::Paused && (pauseKey || key == Key::Escape)) return Carry(pauseKey ? Tap::Resume : Tap::Home);
  if (page_ != Page::None && page_ != Page::Paused && (pauseKey || key == Key::Escape)) return Carry(Tap::Back);
  return Choice::None;
}

HostScreens::Choice HostScreens::Step(double seconds) {
  if (page_ == Page::None) return Choice::None;
  runtime_.RunFrame(static_cast<float>(seconds));
  // Clears the tap as it is read, so one click is carried out once.
  return Carry(std::exchange(tapped_, Tap::None));
}

// Between frames: a page opened from a click waits for its frame to end.
HostScreens::Choice HostScreens::Carry(Tap tap) {
  switch (tap) {
    case Tap::None:
      return Choice::None;
    case Tap::HowToPlay:
      Show(Page::HowToPlay);
      return Choice::None;
    case Tap::Back:
      // Open leaves back_ alone, so the test after it still tells where Back went: to the overlay
      // (None, the game stays held) or to the game (Resume).
      Open(back_);
      return back_ == Page::None ? Choice::Resume : Choice::None;
    case Tap::Resume:
      Open(Page::None);
      return Choice::Resume;
    case Tap::Home:
      Open(Page::None);
      return Choice::Home;
    case Tap::Daily:
      Open(Page::None);
      return Choice::Daily;
  }
  return Choice::None;
}

void HostScreens::AppendTo(DrawList& list) {
  if (page_ == Page::None) return;
  BuildDrawList(*runtime_.ActiveScene(), runtime_.ScreenSize(), drawn_);
  list.items.insert(list.items.end(), drawn_.items.begin(), drawn_.items.end());
}

std::vector<const engine::SoundClip*> HostScreens::TakeSounds() { return std::exchange(recorder_.played, {}); }

}  // namespace orchard::app
