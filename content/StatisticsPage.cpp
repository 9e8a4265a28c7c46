// The Statistics page, one of the host's own pages (content/HostPages.h): each main board's
// games, rounds won, best, the mean of its last 20 scores and a chart of its last 50, and
// the daily streak with the last four weeks as a calendar.
#include <algorithm>
#include <string>

#include "content/HostPages.h"
#include "content/Layout.h"
#include "score/BestRecord.h"
#include "score/GameStatistics.h"

namespace orchard::content {

namespace {

const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kLeaf{0.30f, 0.55f, 0.22f, 1};
const Color kFruit{0.93f, 0.50f, 0.13f, 1};
const Color kEmpty{0.88f, 0.82f, 0.70f, 1};
constexpr float kChartWidth = 900, kChartHeight = 150;
constexpr int kCalendarDays = 28;

// The last scores as bars, oldest at the left, the highest reaching the top.
void AddChart(SceneObject& card, const GameStatistics::Board& board) {
  SceneObject& chart =
      AddUi(card, "Chart", UiPlacement::At({0.5f, 0}, {kChartWidth, kChartHeight}, {0, 25 + kChartHeight / 2}));
  AddImage(chart, "Base", UiPlacement::At({0.5f, 0}, {kChartWidth, 4}, {0, 0}), "", kEmpty);
  // An empty list has no largest element to dereference, so a board without scores takes 0.
  const std::int32_t highest = board.recent.empty() ? 0 : *std::max_element(board.recent.begin(), board.recent.end());
  // The slot width rests on the full capacity, not on the scores present: with 50 slots each is 18
  // units wide, and a shorter history leaves the right side empty.
  const float slot = kChartWidth / GameStatistics::kRecentGames;
  for (std::size_t i = 0; i < board.recent.size(); ++i) {
    // A highest score of 0 would divide by zero, so those bars take the minimum height. With a
    // highest of 2000, a score of 500 gives 37.5 units, while 20 would give 1.5 and is raised to 4
    // to stay visible.
    const float height =
        highest > 0 ? std::max(4.0f, kChartHeight * static_cast<float>(board.recent[i]) / static_cast<float>(highest))
                    : 4.0f;
    // Positions are bar centres measured from the chart's middle: with 18-unit slots the first
    // lies at -450 + 9 = -441. Half the height as y stands each bar on the base line.
    const float x = -kChartWidth / 2 + slot * (static_cast<float>(i) + 0.5f);
    AddImage(chart, "Bar" + std::to_string(i), UiPlacement::At({0.5f, 0}, {slot * 0.7f, height}, {x, height / 2}), "",
             kFruit);
  }
}

void AddBoardCard(SceneObject& canvas, const engine::SettingsValues& values, const char* scene, const char* title,
                  float top) {
  // `top` is the distance from the canvas top to the card's upper edge; 165 is half the card's
  // height, so a top of 580 centres it at -745.
  SceneObject& card =
      AddImage(canvas, scene, UiPlacement::At({0.5f, 1}, {1000, 330}, {0, -top - 165}), "", {1, 1, 1, 0.55f}).Owner();
  AddLabel(card, "Title", UiPlacement::At({0.5f, 1}, {900, 60}, {0, -45}), title, 44, kInk).bold = true;
  // The scene name is the key for both the statistics and the best record, so it must match the
  // name they were stored under.
  const GameStatistics::Board board = GameStatistics::Of(values, scene);
  const std::string line = std::to_string(board.played) + (board.played == 1 ? " game, " : " games, ") +
                           std::to_string(board.won) + (board.won == 1 ? " round won" : " rounds won") + ", best " +
                           std::to_string(BestRecord::In(values, scene).score) +
                           ", mean of the last 20: " + std::to_string(board.MeanOfLast(GameStatistics::kMeanOf));
  AddLabel(card, "Numbers", UiPlacement::At({0.5f, 1}, {940, 50}, {0, -105}), line, 32, kLeaf);
  AddChart(card, board);
}

// The last four weeks, a row a week, today last: a day with a daily result is filled.
void AddCalendar(SceneObject& canvas, const engine::SettingsValues& values, std::int32_t today) {
  constexpr float kCell = 52, kGap = 10;
  // The grid is 434 by 248 units with its upper edge 300 below the canvas top, so it ends at 548,
  // just above the first card at 580. More weeks or larger cells need the cards moved down.
  SceneObject& calendar =
      AddUi(canvas, "Calendar",
            UiPlacement::At({0.5f, 1}, {7 * (kCell + kGap), 4 * (kCell + kGap)}, {0, -300 - 2 * (kCell + kGap)}));
  for (int i = 0; i < kCalendarDays; ++i) {
    // Index 0 is 27 days ago and index 27 is today.
    const std::int32_t day = today - (kCalendarDays - 1 - i);
    // One board's result is enough to fill the day, and a stored result of zero still counts.
    const bool played = std::any_of(std::begin(kDailyBoards), std::end(kDailyBoards), [&](const auto& board) {
      return GameStatistics::DailyResult(values, day, board.first).has_value();
    });
    // Columns run from -186 to 186 and rows from 93 down to -93, both measured to cell centres;
    // the integer division i / 7 picks the row.
    const float x = -3 * (kCell + kGap) + static_cast<float>(i % 7) * (kCell + kGap);
    const float y = 1.5f * (kCell + kGap) - static_cast<float>(i / 7) * (kCell + kGap);
    AddImage(calendar, "Day" + std::to_string(i), UiPlacement::At({0.5f, 0.5f}, {kCell, kCell}, {x, y}), "",
             played ? kFruit : kEmpty);
  }
}

}  // namespace

void BuildStatisticsPage(engine::Scene& scene, const engine::SettingsValues& values, std::int32_t today) {
  SceneObject& canvas = AddCanvas(scene);
  // Added first so that everything after it is drawn on top.
  AddImage(canvas, "Page", UiPlacement::Fill(), "", {0.98f, 0.95f, 0.87f, 1});
  AddLabel(canvas, "Title", UiPlacement::At({0.5f, 1}, {1000, 110}, {0, -85}), "Statistics", 80, kInk).bold = true;
  const GameStatistics::Streak streak = GameStatistics::DailyStreak(values, today);
  AddLabel(canvas, "Streak", UiPlacement::At({0.5f, 1}, {1000, 60}, {0, -200}),
           "Daily streak: " + std::to_string(streak.now) + (streak.now == 1 ? " day" : " days") + ", longest " +
               std::to_string(streak.longest),
           40, kLeaf)
      .bold = true;
  AddCalendar(canvas, values, today);
  float top = 580;
  for (const auto& [board, title] : kDailyBoards) {
    AddBoardCard(canvas, values, board, title, top);
    // A card is 330 high, which leaves a gap of 20.
    top += 350;
  }
  AddButton(canvas, "Back", UiPlacement::At({0.5f, 0}, {560, 148}, {0, 110}), "ui/button_green", "Back", 56);
}

}  // namespace orchard::content
