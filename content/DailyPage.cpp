// The Daily page, one of the host's own pages (content/HostPages.h): today's number and
// date, the daily streak, and a button for each board's daily with what became of it today.
#include <string>

#include "content/HostPages.h"
#include "content/Layout.h"
#include "score/GameStatistics.h"

namespace orchard::content {

namespace {

const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kLeaf{0.30f, 0.55f, 0.22f, 1};
const Color kDimmed{1, 1, 1, 0.45f};
// Picked by the board's index in kDailyBoards, so it needs at least as many entries as that list.
const char* const kPictures[] = {"ui/button_green", "ui/button_orange", "ui/button_purple"};

std::string Points(std::int32_t score) { return std::to_string(score) + (score == 1 ? " point" : " points"); }

// What became of the board's daily today, under its button.
std::string BoardState(const engine::SettingsValues& values, const DailyDay& day, const std::string& board) {
  const auto kept = day.kept.find(board);
  // A kept game other than today's daily outranks everything else, even a result already scored
  // today, because AddBoard then offers no working button.
  if (kept != day.kept.end() && !kept->second.todaysDaily)
    return "Your other game here comes first:\nfinish it, or start a new game, from the menu";
  // Asked before the unfinished case, so a board with both a result and a kept daily shows the
  // result's score, not the kept one.
  if (const auto result = GameStatistics::DailyResult(values, day.number, board))
    return "Played today: " + Points(*result) + "\nplay it again for practice";
  // The only kept game that gets this far is today's daily; the other kind returned above.
  if (kept != day.kept.end()) return "Left unfinished at " + Points(kept->second.score) + "\ncontinue it today";
  return "Not played yet today";
}

void AddBoard(SceneObject& canvas, const engine::SettingsValues& values, const DailyDay& day, std::size_t index) {
  const auto& [board, title] = kDailyBoards[index];
  const float top = 470 + 360 * static_cast<float>(index);
  const UiPlacement placement = UiPlacement::At({0.5f, 1}, {760, 200}, {0, -top});
  // AddImage gives the dimmed picture no Button and no ButtonFeel, and does not mark it as a touch
  // target. Both branches yield the owning object, so the title goes on the same way.
  const auto kept = day.kept.find(board);
  // A board keeping another game offers no daily: a second game there would replace it.
  SceneObject& button = kept != day.kept.end() && !kept->second.todaysDaily
                            ? AddImage(canvas, DailyPlayButton(board), placement, kPictures[index], kDimmed).Owner()
                            : AddButton(canvas, DailyPlayButton(board), placement, kPictures[index]).Owner();
  AddLabel(button, "Text", UiPlacement::Fill(), title, 64, {1, 1, 1, 1}).bold = true;
  AddLabel(canvas, std::string(board) + "State", UiPlacement::At({0.5f, 1}, {1000, 100}, {0, -top - 160}),
           BoardState(values, day, board), 36, kInk);
}

}  // namespace

void BuildDailyPage(engine::Scene& scene, const engine::SettingsValues& values, const DailyDay& day) {
  SceneObject& canvas = AddCanvas(scene);
  AddImage(canvas, "Page", UiPlacement::Fill(), "", {0.98f, 0.95f, 0.87f, 1});
  AddLabel(canvas, "Title", UiPlacement::At({0.5f, 1}, {1000, 110}, {0, -85}), "Daily #" + std::to_string(day.number),
           80, kInk)
      .bold = true;
  AddLabel(canvas, "Date", UiPlacement::At({0.5f, 1}, {1000, 50}, {0, -170}),
           day.date + " \u00b7 new boards at 00:00 UTC", 34, kInk);
  const GameStatistics::Streak streak = GameStatistics::DailyStreak(values, day.number);
  AddLabel(canvas, "Streak", UiPlacement::At({0.5f, 1}, {1000, 60}, {0, -250}),
           "Daily streak: " + std::to_string(streak.now) + (streak.now == 1 ? " day" : " days"), 44, kLeaf)
      .bold = true;
  for (std::size_t i = 0; i < std::size(kDailyBoards); ++i) AddBoard(canvas, values, day, i);
  // Hangs from the bottom edge: at the reference height it starts 1736 pixels down, clear of the
  // last state line, which ends at 1400.
  AddButton(canvas, "Back", UiPlacement::At({0.5f, 0}, {560, 148}, {0, 110}), "ui/button_green", "Back", 56);
}

}  // namespace orchard::content
