#pragma once
// The daily boards: each UTC day has one game for each of the three main boards, the
// same for every player on every front end. Its seed is the 64-bit FNV-1a hash
// (app/Fnv1a.h) of the day and the board's scene name, "YYYY-MM-DD/SCENE":
//
//   DailySeed(2027-01-05, "Scene6x1") = FNV-1a-64("2027-01-05/Scene6x1")
//
// and its number counts the days from the first daily, 2027-01-01, which is Daily #1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orchard::app {

struct CivilDate {
  int year = 2027, month = 1, day = 1;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

inline constexpr CivilDate kFirstDaily{2027, 1, 1};

// The boards that have a daily: Drop & merge, Turn board, Turn board II.
bool HasDaily(std::string_view scene);

// Reads "YYYY-MM-DD", a day of the Gregorian calendar from 2027-01-01 to 9999-12-31.
std::optional<CivilDate> ReadDailyDate(std::string_view text);
std::string DateText(const CivilDate& date);  // "YYYY-MM-DD"

// Days since 1970-01-01, and back.
long DaysSinceEpoch(const CivilDate& date);
CivilDate DateOfDay(long days);
// Today in UTC, by the device's clock.
CivilDate TodayUtc();

std::uint64_t DailySeed(const CivilDate& date, std::string_view scene);
// The day, from `today` back a year, whose daily on the scene has this seed.
std::optional<CivilDate> DailyOfSeed(std::uint64_t seed, std::string_view scene, const CivilDate& today);
// 1 on the first daily's day.
long DailyNumber(const CivilDate& date);

}  // namespace orchard::app
