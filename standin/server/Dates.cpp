// Calendar arithmetic of the stand-in server: days from the civil calendar, months, truncation and rounding.
#include "standin/server/Dates.h"

#include "standin/server/Ascii.h"
#include "standin/server/OraError.h"

#include <cmath>
#include <ctime>

namespace standin::server {

namespace {

// Counts days from 1970-01-01 for a proleptic Gregorian date by treating March as the first month,
// so a leap day falls at the end of its year. Trace for 1970-01-01: y becomes 1969, era 4, yoe
// 369, doy 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February belong to the previous March-based year.
  y -= m <= 2;
  // Floors the division so negative years land in the era below rather than the one above.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil, turning days since 1970-01-01 into year, month and day.
void civilFromDays(std::int64_t z, int &y, int &m, int &d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Adds back the year taken from January and February by the March-based count.
  y = static_cast<int>(yy + (m <= 2));
}

constexpr std::int64_t kDay = 86400;

// Only years 1 to 9999 pass; any other year raises error 1841.
void checkYear(int year) {
  if (year < 1 || year > 9999)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

} // namespace

// Returns 0 for a month outside 1..12, so isValidDate rejects any day in it. Gregorian leap rule:
// 1900 has 28 days in February, 2000 has 29.
int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
    return 29;
  return days[month - 1];
}

bool isValidDate(const DateTime &d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
         d.second >= 0 && d.second <= 59;
}

// Seconds since 1970-01-01 00:00:00, with no range check; callers pass dates that isValidDate
// accepts.
std::int64_t toEpochSeconds(const DateTime &d) {
  return daysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) * kDay + d.hour * 3600 +
         d.minute * 60 + d.second;
}

DateTime fromEpochSeconds(std::int64_t s) {
  // Floor division keeps rest in 0..86399 for negative input, e.g. -1 gives days -1 and rest
  // 86399, which is 1969-12-31 23:59:59.
  std::int64_t days = s >= 0 ? s / kDay : -((-s + kDay - 1) / kDay);
  std::int64_t rest = s - days * kDay;
  DateTime d;
  civilFromDays(days, d.year, d.month, d.day);
  d.hour = static_cast<int>(rest / 3600);
  d.minute = static_cast<int>(rest % 3600 / 60);
  d.second = static_cast<int>(rest % 60);
  return d;
}

int dayOfWeek(const DateTime &d) {
  std::int64_t z = daysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
  // Day 0 was a Thursday, so z = 0 gives 4; the added 7 lifts the negative remainders of days
  // before 1970.
  return static_cast<int>(((z % 7) + 7 + 4) % 7);
}

std::string toIso(const DateTime &d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return buf;
}

bool looksLikeIsoDate(std::string_view t) {
  if (t.size() != 19)
    return false;
  for (size_t i = 0; i < 19; ++i) {
    char c = t[i];
    // Positions 4 and 7 hold '-', 10 a blank, 13 and 16 ':', and all others digits.
    bool ok = (i == 4 || i == 7) ? c == '-' : i == 10 ? c == ' ' : (i == 13 || i == 16) ? c == ':' : c >= '0' && c <= '9';
    if (!ok)
      return false;
  }
  return true;
}

bool parseIso(std::string_view t, DateTime &out) {
  if (!looksLikeIsoDate(t))
    return false;
  auto num = [&](size_t pos, size_t len) {
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i)
      v = v * 10 + (t[i] - '0');
    return v;
  };
  DateTime d{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // The shape check admits impossible values such as 2023-02-30 or hour 25; those are rejected
  // here.
  if (!isValidDate(d))
    return false;
  out = d;
  return true;
}

DateTime localClock(std::int64_t offsetSeconds) {
  // The offset shifts the current instant before it is read in the process's local time zone.
  std::time_t now = std::time(nullptr) + static_cast<std::time_t>(offsetSeconds);
  std::tm tm{};
  localtime_r(&now, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime addDays(const DateTime &d, double days) {
  // 4.0e6 days is more than the whole span of years 1 to 9999, so a larger value can only fail,
  // and the bound keeps days * kDay far inside llround's range.
  if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  // Fractions round to the nearest second: 1.5 days adds 129600 seconds.
  DateTime r = fromEpochSeconds(toEpochSeconds(d) + std::llround(days * kDay));
  checkYear(r.year);
  return r;
}

double daysBetween(const DateTime &a, const DateTime &b) {
  return static_cast<double>(toEpochSeconds(a) - toEpochSeconds(b)) / kDay;
}

DateTime addMonths(const DateTime &d, std::int64_t months) {
  // 120000 months is 10000 years, more than the valid range of years.
  if (months > 120000 || months < -120000)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  // Months are counted from year 0. Example: 2024-01-31 plus 1 gives index 24289, i.e. 2024 and
  // February, and day 31 becomes 29.
  std::int64_t index = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
  DateTime r = d;
  // Floors a negative index so the month stays in 1..12 and checkYear rejects the year.
  r.year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
  r.month = static_cast<int>(index - static_cast<std::int64_t>(r.year) * 12) + 1;
  checkYear(r.year);
  int last = daysInMonth(r.year, r.month);
  // The last day of a month maps to the last day of the target month.
  if (d.day == daysInMonth(d.year, d.month) || r.day > last)
    r.day = last;
  return r;
}

DateTime lastDay(const DateTime &d) {
  DateTime r = d;
  r.day = daysInMonth(d.year, d.month);
  return r;
}

double monthsBetween(const DateTime &a, const DateTime &b) {
  double months = (a.year - b.year) * 12.0 + (a.month - b.month);
  bool aLast = a.day == daysInMonth(a.year, a.month), bLast = b.day == daysInMonth(b.year, b.month);
  // The same day of the month, or the last day of both months, gives a whole number.
  if (a.day == b.day || (aLast && bLast))
    return months;
  double secondsA = a.day * 86400.0 + a.hour * 3600 + a.minute * 60 + a.second;
  double secondsB = b.day * 86400.0 + b.hour * 3600 + b.minute * 60 + b.second;
  // Otherwise the remainder counts a month as 31 days: 2024-03-15 against 2024-02-14 gives 1 +
  // 1/31.
  return months + (secondsA - secondsB) / (31.0 * 86400.0);
}

namespace {

// The date units TRUNC and ROUND know, by the format names that select them.
enum class Unit { Year, Quarter, Month, Week, Day, Hour, Minute };

// Matches case-insensitively; any other format name raises error 1899.
Unit unitOf(std::string_view fmt) {
  std::string f = upperAscii(fmt);
  if (f == "YYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" || f == "SYYYY" || f == "SYEAR" ||
      f == "RRRR" || f == "RR")
    return Unit::Year;
  if (f == "Q")
    return Unit::Quarter;
  if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM")
    return Unit::Month;
  if (f == "D" || f == "DY" || f == "DAY")
    return Unit::Week;
  if (f == "DD" || f == "DDD" || f == "J")
    return Unit::Day;
  if (f == "HH" || f == "HH12" || f == "HH24")
    return Unit::Hour;
  if (f == "MI")
    return Unit::Minute;
  throw OraError(1899, "bad precision specifier");
}

DateTime startOf(const DateTime &d, Unit u) {
  DateTime r = d;
  // The fallthrough cases clear every field smaller than the chosen unit.
  switch (u) {
  case Unit::Year:
    r.month = 1;
    [[fallthrough]];
  case Unit::Month:
    r.day = 1;
    [[fallthrough]];
  case Unit::Day:
    r.hour = 0;
    [[fallthrough]];
  case Unit::Hour:
    r.minute = 0;
    [[fallthrough]];
  case Unit::Minute:
    r.second = 0;
    break;
  case Unit::Quarter:
    // Month 5 gives (4 / 3) * 3 + 1 = 4, so the quarter starts on 1 April.
    r = DateTime{d.year, (d.month - 1) / 3 * 3 + 1, 1, 0, 0, 0};
    break;
  case Unit::Week: // weeks of the Brazilian territory start on Sunday
    // Drops the time and steps back to the preceding Sunday; a week starting before year 1 throws
    // from addDays.
    r = addDays(DateTime{d.year, d.month, d.day, 0, 0, 0}, -dayOfWeek(d));
    break;
  }
  return r;
}

// Given a unit start from startOf, returns the start of the following unit, which roundDate uses
// as its upper choice.
DateTime nextStart(const DateTime &s, Unit u) {
  switch (u) {
  case Unit::Year:
    return addMonths(s, 12);
  case Unit::Quarter:
    return addMonths(s, 3);
  case Unit::Month:
    return addMonths(s, 1);
  case Unit::Week:
    return addDays(s, 7);
  case Unit::Day:
    return addDays(s, 1);
  case Unit::Hour:
    return addDays(s, 1.0 / 24);
  case Unit::Minute:
    return addDays(s, 1.0 / 1440);
  }
  return s;
}

} // namespace

DateTime truncDate(const DateTime &d, std::string_view fmt) { return startOf(d, unitOf(fmt)); }

DateTime roundDate(const DateTime &d, std::string_view fmt) {
  Unit u = unitOf(fmt);
  DateTime s = startOf(d, u), n = nextStart(s, u);
  // Years turn on 1 July, months on the 16th, quarters on the 16th of their second month.
  if (u == Unit::Year)
    return d.month >= 7 ? n : s;
  if (u == Unit::Month || u == Unit::Quarter) {
    // For a quarter starting in April, mid is 16 May at midnight.
    DateTime mid = u == Unit::Month ? s : addMonths(s, 1);
    mid.day = 16;
    return d >= mid ? n : s;
  }
  std::int64_t from = toEpochSeconds(s), to = toEpochSeconds(n), at = toEpochSeconds(d);
  // At or past halfway rounds up: 12:00:00 with DD goes to the next day.
  return (at - from) * 2 >= (to - from) ? n : s;
}

} // namespace standin::server
