// The XML Schema date-time value.
#include "platform/soap/XSDateTime.h"

#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <cstdlib>

namespace soap {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must already be 1 to 12; Invalid checks that before calling.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Why the parts are not a date-time, or null when they are one.
const char *Invalid(const TXSDateTime::Parts &p) {
  // Year zero is refused. Negative years pass and are kept as given.
  if (p.year == 0)
    return "year zero";
  if (p.month < 1 || p.month > 12)
    return "month";
  if (p.day < 1 || p.day > DaysInMonth(p.year, p.month))
    return "day";
  for (char c : p.fraction)
    if (!IsDigit(c))
      return "fraction of a second";
  const bool zeroFraction = p.fraction.find_first_not_of('0') == std::string::npos;
  // Hour 24 is allowed only as 24:00:00 with an all-zero or empty fraction: "24:00:00.000" passes,
  // "24:00:01" is refused as "hour". An empty fraction counts as zero because find_first_not_of
  // returns npos.
  if (p.hour == 24) {
    if (p.minute != 0 || p.second != 0 || !zeroFraction)
      return "hour";
  } else if (p.hour < 0 || p.hour > 23) {
    return "hour";
  }
  if (p.minute < 0 || p.minute > 59)
    return "minute";
  if (p.second < 0 || p.second > 59)
    return "second";
  // The offset must lie within -840 to 840 minutes, that is ±14:00.
  if (p.offsetMinutes && (*p.offsetMinutes < -14 * 60 || *p.offsetMinutes > 14 * 60))
    return "time zone";
  return nullptr;
}

// Reads exactly n digits at pos.
bool ReadDigits(std::string_view s, std::size_t &pos, std::size_t n, int &value) {
  // When too few characters remain it fails without moving pos. On a non-digit value may hold a
  // partial number, but pos still stays unchanged.
  if (pos + n > s.size())
    return false;
  value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsDigit(s[pos + i]))
      return false;
    value = value * 10 + (s[pos + i] - '0');
  }
  pos += n;
  return true;
}

bool Expect(std::string_view s, std::size_t &pos, char c) {
  if (pos >= s.size() || s[pos] != c)
    return false;
  ++pos;
  return true;
}

// Checks only the shape and leaves the ranges to Invalid, so "2023-02-30T00:00:00" parses here and
// is refused there as "day". Any leftover character makes the result false.
bool Parse(std::string_view s, TXSDateTime::Parts &p) {
  std::size_t pos = 0;
  const bool negativeYear = !s.empty() && s[0] == '-';
  if (negativeYear)
    pos = 1;
  std::size_t yearDigits = 0;
  while (pos + yearDigits < s.size() && IsDigit(s[pos + yearDigits]))
    ++yearDigits;
  // Four digits at least; more only without a leading zero; at most what an int holds.
  if (yearDigits < 4 || yearDigits > 9 || (yearDigits > 4 && s[pos] == '0'))
    return false;
  if (!ReadDigits(s, pos, yearDigits, p.year))
    return false;
  if (negativeYear)
    p.year = -p.year;
  // Every separator and two-digit field is fixed: "2023-1-05T..." fails at the month.
  if (!Expect(s, pos, '-') || !ReadDigits(s, pos, 2, p.month) || !Expect(s, pos, '-') ||
      !ReadDigits(s, pos, 2, p.day) || !Expect(s, pos, 'T') || !ReadDigits(s, pos, 2, p.hour) ||
      !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, p.minute) || !Expect(s, pos, ':') ||
      !ReadDigits(s, pos, 2, p.second))
    return false;
  p.fraction.clear();
  // A point needs at least one digit after it. The digits are kept as text, so ".5" and ".50" stay
  // different values of Parts.
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    const std::size_t start = pos;
    while (pos < s.size() && IsDigit(s[pos]))
      ++pos;
    if (pos == start)
      return false;
    p.fraction = std::string(s.substr(start, pos - start));
  }
  p.offsetMinutes.reset();
  if (pos < s.size()) {
    if (s[pos] == 'Z') {
      ++pos;
      p.offsetMinutes = 0;
    } else if (s[pos] == '+' || s[pos] == '-') {
      const int sign = s[pos] == '-' ? -1 : 1;
      ++pos;
      int hh = 0, mm = 0;
      // The offset hour is not bounded here; Invalid refuses totals beyond 14 hours. Offset
      // minutes above 59 are refused here.
      if (!ReadDigits(s, pos, 2, hh) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, mm) || mm > 59)
        return false;
      // The sign applies to the whole offset: "-03:30" gives -210.
      p.offsetMinutes = sign * (hh * 60 + mm);
    } else {
      return false;
    }
  }
  return pos == s.size();
}
} // namespace

// A class with no members and no fields function. create gives the default value
// 0001-01-01T00:00:00.
constinit const ClassInfo TXSDateTime::SoapInfo{
    {TypeKind::Class, "TXSDateTime"}, nullptr, {}, [] { return std::unique_ptr<TRemotable>(new TXSDateTime); },
    nullptr, false};

TXSDateTime::TXSDateTime(const Parts &parts) { setParts(parts); }

TXSDateTime::TXSDateTime(std::string_view text) { setText(text); }

void TXSDateTime::setParts(const Parts &parts) {
  if (const char *what = Invalid(parts))
    throw rtl::EConvertError(std::string("Invalid date-time: ") + what);
  parts_ = parts;
}

void TXSDateTime::setText(std::string_view text) {
  Parts p;
  // A shape failure reports "format". A well-formed text with an impossible field reports the
  // field named by Invalid.
  const char *what = Parse(text, p) ? Invalid(p) : "format";
  if (what)
    throw rtl::EConvertError("'" + std::string(text) + "' is not a valid date-time (" + what + ")");
  // parts_ is assigned only after both checks pass, so a throw leaves the old value in place.
  parts_ = std::move(p);
}

std::string TXSDateTime::text() const {
  char buf[64];
  const Parts &p = parts_;
  // The sign is written apart and %04d pads the magnitude, so year -45 gives "-0045" and year
  // 12023 prints all five digits.
  std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02dT%02d:%02d:%02d", p.year < 0 ? "-" : "", std::abs(p.year),
                p.month, p.day, p.hour, p.minute, p.second);
  std::string s = buf;
  if (!p.fraction.empty())
    s += "." + p.fraction;
  if (p.offsetMinutes) {
    const int off = *p.offsetMinutes;
    if (off == 0) {
      s += 'Z';
    } else {
      // An offset of -210 gives "-03:30". Zero was already written as "Z", so the text "+00:00"
      // comes back out as "Z".
      std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60, std::abs(off) % 60);
      s += buf;
    }
  }
  return s;
}

} // namespace soap
