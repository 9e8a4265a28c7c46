/*
 * Converts between calendar dates, day counts since 1970 and the daily boards' seeds and numbers.
 * Comparisons, the backward search and the numbering all work on day counts; the seed is hashed
 * from the date's text.
 */
#include "app/DailyBoard.h"

#include <algorithm>
#include <chrono>

#include "app/Fnv1a.h"
#include "app/UserText.h"
#include "shell/SceneNames.h"

namespace orchard::app {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Two or four digits, nothing else.
std::optional<int> Digits(std::string_view text) {
  int n = 0;
  // Refuses signs and spaces before the number is read, so "2027-+1-05" is no date.
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  if (!ReadNumber(text, n)) return std::nullopt;
  return n;
}

}  // namespace

bool HasDaily(std::string_view scene) {
  return scene == scenes::kDrop || scene == scenes::kTurn1 || scene == scenes::kTurn2;
}

std::optional<CivilDate> ReadDailyDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text.substr(0, 4)), month = Digits(text.substr(5, 2)), day = Digits(text.substr(8, 2));
  // The month's range is tested before DaysInMonth uses it.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
    return std::nullopt;
  const CivilDate date{*year, *month, *day};
  if (DaysSinceEpoch(date) < DaysSinceEpoch(kFirstDaily)) return std::nullopt;
  return date;
}

std::string DateText(const CivilDate& date) {
  // This text is what DailySeed hashes, so a change to the padding would change the seeds.
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(date.year) + "-" + two(date.month) + "-" + two(date.day);
}

long DaysSinceEpoch(const CivilDate& date) {
  // 2027-01-01 gives 20819.
  return std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(date.year),
                                                           std::chrono::month(static_cast<unsigned>(date.month)),
                                                           std::chrono::day(static_cast<unsigned>(date.day))))
      .time_since_epoch()
      .count();
}

CivilDate DateOfDay(long days) {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

CivilDate TodayUtc() {
  // Rounds down to the UTC midnight that began the day.
  return DateOfDay(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()).time_since_epoch().count());
}

std::uint64_t DailySeed(const CivilDate& date, std::string_view scene) {
  return Fnv1a64(DateText(date) + "/" + std::string(scene));
}

// A hash cannot be turned back into its date, so this hashes each candidate day, newest first,
// until one matches.
std::optional<CivilDate> DailyOfSeed(std::uint64_t seed, std::string_view scene, const CivilDate& today) {
  if (!HasDaily(scene)) return std::nullopt;
  // Today and up to 366 days before it, but none before the first daily: on 2027-01-03 three days
  // are tried. If today is earlier than the first daily, the loop does not run.
  const long first = std::max(DaysSinceEpoch(today) - 366, DaysSinceEpoch(kFirstDaily));
  for (long day = DaysSinceEpoch(today); day >= first; --day)
    if (DailySeed(DateOfDay(day), scene) == seed) return DateOfDay(day);
  return std::nullopt;
}

// 2027-02-01 is number 32; days before the first daily give 0 or less.
long DailyNumber(const CivilDate& date) { return DaysSinceEpoch(date) - DaysSinceEpoch(kFirstDaily) + 1; }

}  // namespace orchard::app
