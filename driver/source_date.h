// The time a conversion stamps into its output's trailer: the clock's, or,
// when SOURCE_DATE_EPOCH is set (the convention of reproducible builds), that
// moment in UTC, so the same document gives the same bytes on every run and
// machine.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string_view>

namespace orvex {

// The moment `value` names as a SOURCE_DATE_EPOCH (decimal seconds since
// 1970-01-01 00:00:00 UTC, digits only), broken down in UTC with its
// weekday and day of the year; nullopt when `value` is empty, holds anything
// but digits, or lies after 9999-12-31 23:59:59.
std::optional<std::tm> sourceDateTime(std::string_view value);

// The trailer's clock: sourceDateTime(sourceDateEpoch) every time when that
// is a moment, else `clock` (the local time) at each call.
std::function<std::tm()> trailerClock(std::string_view sourceDateEpoch,
                                      std::function<std::tm()> clock);

}  // namespace orvex
