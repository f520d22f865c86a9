// Calendar arithmetic as the production server does it: dates with time to the second, months and days.
#pragma once

#include "standin/server/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace standin::server {

int daysInMonth(int year, int month);
bool isValidDate(const DateTime &d);
std::int64_t toEpochSeconds(const DateTime &d);
DateTime fromEpochSeconds(std::int64_t seconds);
int dayOfWeek(const DateTime &d); // 0 = Sunday
// Dates are stored as "YYYY-MM-DD HH:MM:SS": fixed width, so text order is date order.
std::string toIso(const DateTime &d);
bool parseIso(std::string_view text, DateTime &out);
bool looksLikeIsoDate(std::string_view text);
DateTime localClock(std::int64_t offsetSeconds);

// Date arithmetic in days; fractions are rounded to the second.
DateTime addDays(const DateTime &d, double days);
double daysBetween(const DateTime &a, const DateTime &b); // a - b
DateTime addMonths(const DateTime &d, std::int64_t months);
DateTime lastDay(const DateTime &d);
double monthsBetween(const DateTime &a, const DateTime &b);
DateTime truncDate(const DateTime &d, std::string_view fmt);
DateTime roundDate(const DateTime &d, std::string_view fmt);

} // namespace standin::server
