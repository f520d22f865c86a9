// Conversions the server applies the way the production database does: calendar arithmetic, numbers as
// decimals, format models of TO_CHAR/TO_DATE/TO_NUMBER and the case rules of the text functions.
#pragma once

#include "standin/server/Nls.h"
#include "standin/server/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace standin::server {

// ---- dates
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

// ---- numbers: an integer or a double, rounded and printed through its decimal digits
struct Number {
  bool isInteger = true;
  std::int64_t i = 0;
  double d = 0;
  static Number of(std::int64_t v) { return Number{true, v, 0}; }
  static Number of(double v) { return Number{false, 0, v}; }
  double value() const { return isInteger ? static_cast<double>(i) : d; }
};

// Oracle's implicit text-to-number conversion: optional sign, digits with the session's decimal character,
// optional exponent, surrounding blanks. False when the text is not a number.
bool parseNumber(std::string_view text, char decimal, Number &out);
std::string numberToText(const Number &n, char decimal);
// A double result held at the 15 significant digits it carries: 0.1 + 0.2 is 0.3, a whole value an integer.
Number decimalNumber(double d);
// Half away from zero (or towards zero when truncating) at `places` decimals, on the decimal digits.
Number roundNumber(const Number &n, std::int64_t places, bool truncate);

// ---- format models; failures throw OraError
std::string formatDate(const DateTime &d, std::string_view fmt);
DateTime parseDate(std::string_view text, std::string_view fmt, const DateTime &now);
std::string formatNumber(const Number &n, std::string_view fmt, const Nls &nls);
Number parseNumberFormat(std::string_view text, std::string_view fmt, const Nls &nls);

// ---- text, by characters of UTF-8
std::string upperText(std::string_view s);
std::string lowerText(std::string_view s);
std::string initcapText(std::string_view s);
std::int64_t textLength(std::string_view s);
// Byte offset of the character with 0-based index `chars` (the end when past it).
size_t byteOffsetOfChar(std::string_view s, std::int64_t chars);

} // namespace standin::server
