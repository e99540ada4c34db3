/*
 * Turns a decimal count of seconds into a broken-down UTC time by plain integer arithmetic,
 * without the C library's time functions or time zone. The trailer's clock is built on that: a
 * valid value gives a clock that stands still, anything else the caller's own.
 */
#include "driver/source_date.h"

#include <cstdint>
#include <utility>

namespace orvex {

namespace {

// The last second of 9999: the trailer writes the year in four digits.
constexpr std::int64_t LAST_SECOND = 253402300799;
constexpr std::int64_t SECONDS_PER_DAY = 86400;

bool isLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

std::optional<std::tm> sourceDateTime(std::string_view value) {
  if (value.empty()) return std::nullopt;
  std::int64_t seconds = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    // The limit is checked after each digit, so the value stays far below the 64-bit range however
    // long the input is, and leading zeros do no harm.
    seconds = seconds * 10 + (c - '0');
    if (seconds > LAST_SECOND) return std::nullopt;
  }
  std::int64_t days = seconds / SECONDS_PER_DAY;
  std::int64_t inDay = seconds % SECONDS_PER_DAY;
  std::tm t{};
  t.tm_hour = static_cast<int>(inDay / 3600);
  t.tm_min = static_cast<int>(inDay % 3600 / 60);
  t.tm_sec = static_cast<int>(inDay % 60);
  t.tm_wday = static_cast<int>((days + 4) % 7);  // 1970-01-01 was a Thursday
  // Whole years, then whole months: the loops run at most 8030 and 12 times.
  std::int64_t year = 1970;
  for (;;) {
    std::int64_t length = isLeapYear(year) ? 366 : 365;
    if (days < length) break;
    days -= length;
    ++year;
  }
  t.tm_year = static_cast<int>(year - 1900);
  t.tm_yday = static_cast<int>(days);
  static const int MONTH_DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  for (;; ++month) {
    // For 951782400 the year loop leaves day 59 of 2000; January takes 31, and the remaining 28 is
    // below February's 29, giving 29 February.
    int length = MONTH_DAYS[month] + (month == 1 && isLeapYear(year) ? 1 : 0);
    if (days < length) break;
    days -= length;
  }
  t.tm_mon = month;
  t.tm_mday = static_cast<int>(days) + 1;
  return t;
}

std::function<std::tm()> trailerClock(std::string_view sourceDateEpoch,
                                      std::function<std::tm()> clock) {
  if (std::optional<std::tm> fixed = sourceDateTime(sourceDateEpoch)) {
    return [moment = *fixed] { return moment; };
  }
  return clock;
}

}  // namespace orvex
