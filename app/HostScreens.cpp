#include "app/HostScreens.h"

#include <utility>

#include "content/HostPages.h"

namespace orchard::app {

namespace {

// Hands the recorder to the runtime and keeps a reference for reading it back.
engine::RecordingSink& InstallRecorder(engine::Runtime& runtime) {
  auto recorder = std::make_unique<engine::RecordingSink>();
  engine::RecordingSink& kept = *recorder;
  runtime.SetAudio(std::move(recorder));
  return kept;
}

}  // namespace

HostScreens::HostScreens() : recorder_(InstallRecorder(runtime_)) {
  runtime_.RegisterScene(content::kPausedPage, [this](engine::Scene& s) { content::BuildPausedPage(s, keysTold_); });
  runtime_.RegisterScene(content::kHowToPlayPage,
                         [this](engine::Scene& s) { content::BuildHowToPlayPage(s, keysTold_); });
  runtime_.RegisterScene(content::kStatisticsPage,
                         [this](engine::Scene& s) { content::BuildStatisticsPage(s, statistics_, today_); });
}

void HostScreens::ShowStatistics(const engine::SettingsValues& values, std::int32_t today) {
  statistics_ = values;
  today_ = today;
  Show(Page::Statistics);
}

void HostScreens::Show(Page page) {
  back_ = page == Page::HowToPlay ? page_ : Page::None;
  Open(page);
}

void HostScreens::Open(Page page) {
  page_ = page;
  tapped_ = Tap::None;
  if (page == Page::None) return;
  runtime_.Start(page == Page::Paused      ? content::kPausedPage
                 : page == Page::HowToPlay ? content::kHowToPlayPage
                                           : content::kStatisticsPage);
  const std::pair<const char*, Tap> buttons[] = {
      {"Resume", Tap::Resume}, {"HowToPlay", Tap::HowToPlay}, {"Home", Tap::Home}, {"Back", Tap::Back}};
  for (const auto& [name, tap] : buttons) {
    engine::SceneObject* object = runtime_.ActiveScene()->FindByPathSuffix(name);
    if (auto* button = object ? object->Get<engine::Button>() : nullptr)
      button->onClick.Add([this, tap = tap] { tapped_ = tap; });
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
  if ((page_ == Page::HowToPlay || page_ == Page::Statistics) && (pauseKey || key == Key::Escape))
    return Carry(Tap::Back);
  return Choice::None;
}

HostScreens::Choice HostScreens::Step(double seconds) {
  if (page_ == Page::None) return Choice::None;
  runtime_.RunFrame(static_cast<float>(seconds));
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
      Open(back_);
      return back_ == Page::None ? Choice::Resume : Choice::None;
    case Tap::Resume:
      Open(Page::None);
      return Choice::Resume;
    case Tap::Home:
      Open(Page::None);
      return Choice::Home;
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
