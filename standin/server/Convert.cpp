// Calendar arithmetic, decimal rounding, format models and text case rules of the stand-in server.
#include "standin/server/Convert.h"

#include "standin/server/Ascii.h"
#include "standin/server/OraError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace standin::server {

// ======================================================================== dates

namespace {

std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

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
  y = static_cast<int>(yy + (m <= 2));
}

constexpr std::int64_t kDay = 86400;

void checkYear(int year) {
  if (year < 1 || year > 9999)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

} // namespace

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

std::int64_t toEpochSeconds(const DateTime &d) {
  return daysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) * kDay + d.hour * 3600 +
         d.minute * 60 + d.second;
}

DateTime fromEpochSeconds(std::int64_t s) {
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
  if (!isValidDate(d))
    return false;
  out = d;
  return true;
}

DateTime localClock(std::int64_t offsetSeconds) {
  std::time_t now = std::time(nullptr) + static_cast<std::time_t>(offsetSeconds);
  std::tm tm{};
  localtime_r(&now, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime addDays(const DateTime &d, double days) {
  if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  DateTime r = fromEpochSeconds(toEpochSeconds(d) + std::llround(days * kDay));
  checkYear(r.year);
  return r;
}

double daysBetween(const DateTime &a, const DateTime &b) {
  return static_cast<double>(toEpochSeconds(a) - toEpochSeconds(b)) / kDay;
}

DateTime addMonths(const DateTime &d, std::int64_t months) {
  if (months > 120000 || months < -120000)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  std::int64_t index = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
  DateTime r = d;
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
  if (a.day == b.day || (aLast && bLast))
    return months;
  double secondsA = a.day * 86400.0 + a.hour * 3600 + a.minute * 60 + a.second;
  double secondsB = b.day * 86400.0 + b.hour * 3600 + b.minute * 60 + b.second;
  return months + (secondsA - secondsB) / (31.0 * 86400.0);
}

namespace {

// The date units TRUNC and ROUND know, by the format names that select them.
enum class Unit { Year, Quarter, Month, Week, Day, Hour, Minute };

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
    r = DateTime{d.year, (d.month - 1) / 3 * 3 + 1, 1, 0, 0, 0};
    break;
  case Unit::Week: // weeks of the Brazilian territory start on Sunday
    r = addDays(DateTime{d.year, d.month, d.day, 0, 0, 0}, -dayOfWeek(d));
    break;
  }
  return r;
}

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
    DateTime mid = u == Unit::Month ? s : addMonths(s, 1);
    mid.day = 16;
    return d >= mid ? n : s;
  }
  std::int64_t from = toEpochSeconds(s), to = toEpochSeconds(n), at = toEpochSeconds(d);
  return (at - from) * 2 >= (to - from) ? n : s;
}

// ======================================================================== numbers

namespace {

// value = 0.digits × 10^point; no leading or trailing zeros in digits; empty digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void normalize(Decimal &d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d = Decimal{};
    return;
  }
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// 15 significant digits: what a double carries faithfully, so 2.675 reads back as 2.675.
Decimal decimalOf(double v) {
  Decimal r;
  if (v == 0 || !std::isfinite(v))
    return r;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  size_t i = 0;
  if (s[i] == '-') {
    r.negative = true;
    ++i;
  }
  size_t e = s.find('e');
  for (; i < e; ++i)
    if (s[i] != '.')
      r.digits += s[i];
  int exp = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp);
  r.point = exp + 1;
  normalize(r);
  return r;
}

Decimal decimalOf(std::int64_t v) {
  Decimal r;
  if (v == 0)
    return r;
  r.negative = v < 0;
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  r.digits = std::to_string(u);
  r.point = static_cast<int>(r.digits.size());
  normalize(r);
  return r;
}

Decimal decimalOf(const Number &n) { return n.isInteger ? decimalOf(n.i) : decimalOf(n.d); }

Number numberOf(const Decimal &d) {
  if (d.digits.empty())
    return Number::of(std::int64_t{0});
  if (d.point >= static_cast<int>(d.digits.size()) && d.point <= 18) {
    std::int64_t v = 0;
    for (char c : d.digits)
      v = v * 10 + (c - '0');
    for (int i = static_cast<int>(d.digits.size()); i < d.point; ++i)
      v *= 10;
    return Number::of(d.negative ? -v : v);
  }
  std::string s = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return Number::of(v);
}

Decimal roundDecimal(Decimal d, std::int64_t places, bool truncate) {
  if (d.digits.empty())
    return d;
  std::int64_t keep = d.point + places;
  if (keep >= static_cast<std::int64_t>(d.digits.size()))
    return d;
  if (keep < 0)
    return Decimal{};
  bool up = !truncate && d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    std::int64_t i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.point += 1;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  normalize(d);
  return d;
}

std::string trimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos)
    return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

} // namespace

bool parseNumber(std::string_view text, char decimal, Number &out) {
  std::string t = trimBlanks(text);
  size_t i = 0;
  Decimal d;
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    d.negative = t[i++] == '-';
  bool any = false, seenPoint = false;
  int intDigits = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      d.digits += c;
      any = true;
      if (!seenPoint)
        ++intDigits;
    } else if (c == decimal && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!any)
    return false;
  long exp = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
      neg = t[i++] == '-';
    size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - start < 6)
      exp = exp * 10 + (t[i++] - '0');
    if (i == start)
      return false;
    if (neg)
      exp = -exp;
  }
  if (i != t.size())
    return false;
  d.point = intDigits + static_cast<int>(exp);
  normalize(d);
  if (!d.digits.empty() && (d.point > 126 || d.point < -129))
    return false;
  out = numberOf(d);
  return true;
}

std::string numberToText(const Number &n, char decimal) {
  if (n.isInteger)
    return std::to_string(n.i);
  Decimal d = decimalOf(n.d);
  if (d.digits.empty())
    return "0";
  std::string s = d.negative ? "-" : "";
  const int size = static_cast<int>(d.digits.size());
  if (d.point > 40 || d.point < -40) {
    s += d.digits[0];
    if (size > 1)
      s.append(1, decimal).append(d.digits, 1);
    int e = d.point - 1;
    s += e < 0 ? "E-" : "E+";
    std::string es = std::to_string(e < 0 ? -e : e);
    s += es.size() < 2 ? "0" + es : es;
    return s;
  }
  if (d.point <= 0) { // no leading zero: ",5" as the production server prints it
    s += decimal;
    s.append(static_cast<size_t>(-d.point), '0');
    s += d.digits;
  } else if (d.point >= size) {
    s += d.digits;
    s.append(static_cast<size_t>(d.point - size), '0');
  } else {
    s.append(d.digits, 0, static_cast<size_t>(d.point)).append(1, decimal).append(d.digits, static_cast<size_t>(d.point));
  }
  return s;
}

Number decimalNumber(double d) {
  if (!std::isfinite(d))
    return Number::of(d);
  return numberOf(decimalOf(d));
}

Number roundNumber(const Number &n, std::int64_t places, bool truncate) {
  if (n.isInteger && places >= 0)
    return n;
  if (places > 200)
    places = 200;
  if (places < -200)
    places = -200;
  return numberOf(roundDecimal(decimalOf(n), places, truncate));
}

// ======================================================================== format models

namespace {

constexpr std::array<const char *, 12> kMonths = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                  "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
constexpr std::array<const char *, 12> kMonthsShort = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                       "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
constexpr std::array<const char *, 7> kDays = {"DOMINGO",     "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                               "QUINTA-FEIRA", "SEXTA-FEIRA",  "SÁBADO"};
constexpr std::array<const char *, 7> kDaysShort = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

enum class Elem {
  Literal, FM, YYYY, YYY, YY, Y, RRRR, RR, MONTH, MON, MM, DDD, DD, DAY, DY, D, HH24, HH12, SSSSS, SS, MI, AM, AMDots, Q
};

struct FmtItem {
  Elem elem;
  std::string text; // the literal, or the element as written (for its letter case)
};

std::vector<FmtItem> parseDateFormat(std::string_view fmt) {
  static constexpr std::pair<const char *, Elem> names[] = {
      {"SYYYY", Elem::YYYY}, {"YYYY", Elem::YYYY},  {"RRRR", Elem::RRRR}, {"YYY", Elem::YYY},   {"YY", Elem::YY},
      {"RR", Elem::RR},      {"Y", Elem::Y},        {"MONTH", Elem::MONTH}, {"MON", Elem::MON}, {"MM", Elem::MM},
      {"DDD", Elem::DDD},    {"DAY", Elem::DAY},    {"DD", Elem::DD},     {"DY", Elem::DY},     {"D", Elem::D},
      {"HH24", Elem::HH24},  {"HH12", Elem::HH12},  {"HH", Elem::HH12},   {"MI", Elem::MI},     {"SSSSS", Elem::SSSSS},
      {"SS", Elem::SS},      {"A.M.", Elem::AMDots}, {"P.M.", Elem::AMDots}, {"AM", Elem::AM},  {"PM", Elem::AM},
      {"FM", Elem::FM},      {"Q", Elem::Q}};
  std::vector<FmtItem> items;
  size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c == '"') {
      size_t end = fmt.find('"', i + 1);
      if (end == std::string_view::npos)
        throw OraError(1821, "date format not recognized");
      items.push_back({Elem::Literal, std::string(fmt.substr(i + 1, end - i - 1))});
      i = end + 1;
      continue;
    }
    if (c == '-' || c == '/' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ') {
      items.push_back({Elem::Literal, std::string(1, c)});
      ++i;
      continue;
    }
    bool found = false;
    for (auto [name, elem] : names) {
      size_t n = std::char_traits<char>::length(name);
      if (i + n <= fmt.size() && upperAscii(fmt.substr(i, n)) == name) {
        items.push_back({elem, std::string(fmt.substr(i, n))});
        i += n;
        found = true;
        break;
      }
    }
    if (!found)
      throw OraError(1821, "date format not recognized");
  }
  return items;
}

// Letter case of a name element follows how it is written: MONTH, Month or month.
std::string applyCase(std::string_view upperName, std::string_view written) {
  bool firstUpper = !written.empty() && written[0] >= 'A' && written[0] <= 'Z';
  bool secondUpper = written.size() > 1 && written[1] >= 'A' && written[1] <= 'Z';
  if (firstUpper && secondUpper)
    return std::string(upperName);
  if (firstUpper)
    return initcapText(upperName);
  return lowerText(upperName);
}

std::string padded(long v, int width, bool fill) {
  std::string s = std::to_string(v);
  if (fill && static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

std::string padName(std::string s, size_t width, bool fill) {
  std::int64_t len = textLength(s);
  if (fill && static_cast<size_t>(len) < width)
    s.append(width - static_cast<size_t>(len), ' ');
  return s;
}

} // namespace

std::string formatDate(const DateTime &d, std::string_view fmt) {
  std::string out;
  bool fill = true;
  for (const FmtItem &it : parseDateFormat(fmt)) {
    switch (it.elem) {
    case Elem::Literal:
      out += it.text;
      break;
    case Elem::FM:
      fill = !fill;
      break;
    case Elem::YYYY:
    case Elem::RRRR:
      out += padded(d.year, 4, fill);
      break;
    case Elem::YYY:
      out += padded(d.year % 1000, 3, fill);
      break;
    case Elem::YY:
    case Elem::RR:
      out += padded(d.year % 100, 2, fill);
      break;
    case Elem::Y:
      out += padded(d.year % 10, 1, fill);
      break;
    case Elem::MONTH:
      out += padName(applyCase(kMonths[static_cast<size_t>(d.month - 1)], it.text), 9, fill);
      break;
    case Elem::MON:
      out += applyCase(kMonthsShort[static_cast<size_t>(d.month - 1)], it.text);
      break;
    case Elem::MM:
      out += padded(d.month, 2, fill);
      break;
    case Elem::DDD:
      out += padded(static_cast<long>(daysBetween(DateTime{d.year, d.month, d.day}, DateTime{d.year, 1, 1}) + 1), 3,
                    fill);
      break;
    case Elem::DD:
      out += padded(d.day, 2, fill);
      break;
    case Elem::DAY:
      out += padName(applyCase(kDays[static_cast<size_t>(dayOfWeek(d))], it.text), 13, fill);
      break;
    case Elem::DY:
      out += applyCase(kDaysShort[static_cast<size_t>(dayOfWeek(d))], it.text);
      break;
    case Elem::D:
      out += std::to_string(dayOfWeek(d) + 1);
      break;
    case Elem::HH24:
      out += padded(d.hour, 2, fill);
      break;
    case Elem::HH12:
      out += padded(d.hour % 12 == 0 ? 12 : d.hour % 12, 2, fill);
      break;
    case Elem::MI:
      out += padded(d.minute, 2, fill);
      break;
    case Elem::SS:
      out += padded(d.second, 2, fill);
      break;
    case Elem::SSSSS:
      out += padded(d.hour * 3600 + d.minute * 60 + d.second, 5, fill);
      break;
    case Elem::AM:
      out += applyCase(d.hour < 12 ? "AM" : "PM", it.text);
      break;
    case Elem::AMDots:
      out += applyCase(d.hour < 12 ? "A.M." : "P.M.", it.text);
      break;
    case Elem::Q:
      out += std::to_string((d.month - 1) / 3 + 1);
      break;
    }
  }
  return out;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80); }

// Matches one of the names at the start of `rest`, ignoring letter case; returns its index or -1.
template <size_t N> int matchName(std::string_view rest, const std::array<const char *, N> &names, size_t &len) {
  std::string upper = upperText(rest);
  int best = -1;
  len = 0;
  for (size_t k = 0; k < N; ++k) {
    size_t n = std::char_traits<char>::length(names[k]);
    if (n > len && upper.compare(0, n, names[k]) == 0) {
      best = static_cast<int>(k);
      len = n;
    }
  }
  return best;
}

} // namespace

DateTime parseDate(std::string_view text, std::string_view fmt, const DateTime &now) {
  std::vector<FmtItem> items = parseDateFormat(fmt);
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, yearDigits = 4;
  bool rr = false, pm = false, ampm = false, hour12 = false;
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < text.size() && text[p] == ' ')
      ++p;
  };
  auto readInt = [&](int maxWidth) -> int {
    skipBlanks();
    size_t start = p;
    int v = 0;
    while (p < text.size() && isDigit(text[p]) && static_cast<int>(p - start) < maxWidth)
      v = v * 10 + (text[p++] - '0');
    if (p == start)
      throw OraError(1858, "a non-numeric character was found where a numeric was expected");
    return v;
  };
  for (const FmtItem &it : items) {
    if (it.elem == Elem::FM)
      continue;
    if (it.elem == Elem::Literal) {
      // Punctuation in the picture matches any punctuation, or none, in the text.
      for (char c : it.text) {
        (void)c;
        if (p < text.size() && !isAlnum(text[p]))
          ++p;
      }
      continue;
    }
    skipBlanks();
    if (p >= text.size())
      break; // the text may end early: the rest takes its defaults
    size_t len = 0;
    switch (it.elem) {
    case Elem::YYYY:
    case Elem::RRRR:
      year = readInt(4);
      yearDigits = 4;
      rr = it.elem == Elem::RRRR;
      break;
    case Elem::YYY:
      year = readInt(3);
      yearDigits = 3;
      break;
    case Elem::YY:
      year = readInt(2);
      yearDigits = 2;
      break;
    case Elem::RR:
      year = readInt(2);
      yearDigits = 2;
      rr = true;
      break;
    case Elem::Y:
      year = readInt(1);
      yearDigits = 1;
      break;
    case Elem::MM:
      month = readInt(2);
      break;
    case Elem::MON:
    case Elem::MONTH: {
      int k = matchName(text.substr(p), kMonths, len);
      if (k < 0)
        k = matchName(text.substr(p), kMonthsShort, len);
      if (k < 0)
        throw OraError(1843, "not a valid month");
      month = k + 1;
      p += len;
      break;
    }
    case Elem::DD:
      day = readInt(2);
      break;
    case Elem::DDD:
      readInt(3);
      break;
    case Elem::DAY:
    case Elem::DY: {
      int k = matchName(text.substr(p), kDays, len);
      if (k < 0)
        k = matchName(text.substr(p), kDaysShort, len);
      if (k < 0)
        throw OraError(1846, "not a valid day of the week");
      p += len;
      break;
    }
    case Elem::D:
      readInt(1);
      break;
    case Elem::HH24:
      hour = readInt(2);
      if (hour > 23)
        throw OraError(1850, "hour must be between 0 and 23");
      break;
    case Elem::HH12:
      hour = readInt(2);
      hour12 = true;
      if (hour < 1 || hour > 12)
        throw OraError(1849, "hour must be between 1 and 12");
      break;
    case Elem::MI:
      minute = readInt(2);
      if (minute > 59)
        throw OraError(1851, "minutes must be between 0 and 59");
      break;
    case Elem::SS:
      second = readInt(2);
      if (second > 59)
        throw OraError(1852, "seconds must be between 0 and 59");
      break;
    case Elem::SSSSS: {
      int s = readInt(5);
      if (s > 86399)
        throw OraError(1853, "seconds in day must be between 0 and 86399");
      hour = s / 3600;
      minute = s % 3600 / 60;
      second = s % 60;
      break;
    }
    case Elem::AM:
    case Elem::AMDots: {
      std::string rest = upperText(text.substr(p, 4));
      size_t n = it.elem == Elem::AM ? 2 : 4;
      if (rest.compare(0, n, it.elem == Elem::AM ? "AM" : "A.M.") == 0)
        pm = false;
      else if (rest.compare(0, n, it.elem == Elem::AM ? "PM" : "P.M.") == 0)
        pm = true;
      else
        throw OraError(1855, "AM/A.M. or PM/P.M. required");
      ampm = true;
      p += n;
      break;
    }
    case Elem::Q:
      readInt(1);
      break;
    case Elem::Literal:
    case Elem::FM:
      break;
    }
  }
  skipBlanks();
  if (p < text.size())
    throw OraError(1830, "date format picture ends before converting entire input string");

  DateTime r{now.year, now.month, 1, 0, 0, 0};
  if (year >= 0) {
    if (yearDigits == 4)
      r.year = year;
    else if (rr && yearDigits == 2) {
      int cur = now.year % 100, century = now.year - cur;
      if (cur < 50)
        r.year = (year < 50 ? century : century - 100) + year;
      else
        r.year = (year < 50 ? century + 100 : century) + year;
    } else {
      int mod = yearDigits == 3 ? 1000 : yearDigits == 2 ? 100 : 10;
      r.year = now.year - now.year % mod + year;
    }
  }
  if (r.year < 1 || r.year > 9999)
    throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  if (month >= 0) {
    if (month < 1 || month > 12)
      throw OraError(1843, "not a valid month");
    r.month = month;
  }
  if (day >= 0) {
    if (day < 1 || day > daysInMonth(r.year, r.month))
      throw OraError(1847, "day of month must be between 1 and last day of month");
    r.day = day;
  }
  if (hour >= 0) {
    if (hour12 || ampm)
      hour = hour % 12 + (pm ? 12 : 0);
    r.hour = hour;
  }
  if (minute >= 0)
    r.minute = minute;
  if (second >= 0)
    r.second = second;
  return r;
}

std::string formatNumber(const Number &n, std::string_view fmtIn, const Nls &nls) {
  std::string fmt = upperAscii(fmtIn);
  bool fm = false;
  if (fmt.compare(0, 2, "FM") == 0) {
    fm = true;
    fmt.erase(0, 2);
  }
  bool trailingMinus = false;
  if (fmt.size() >= 2 && fmt.compare(fmt.size() - 2, 2, "MI") == 0) {
    trailingMinus = true;
    fmt.erase(fmt.size() - 2);
  }
  // Integer positions ('9', '0', groups) before the decimal mark, fraction positions after it.
  std::string intPart, fracPart;
  bool seenDecimal = false;
  for (char c : fmt) {
    if (c == 'D' || c == '.') {
      if (seenDecimal)
        throw OraError(1481, "invalid number format model");
      seenDecimal = true;
      continue;
    }
    if (c != '9' && c != '0' && !((c == 'G' || c == ',') && !seenDecimal))
      throw OraError(1481, "invalid number format model");
    (seenDecimal ? fracPart : intPart) += c;
  }
  char decimalChar = fmt.find('D') != std::string::npos ? nls.decimal : '.';
  const size_t fracDigits = fracPart.size();
  Decimal d = roundDecimal(decimalOf(n), static_cast<std::int64_t>(fracDigits), false);
  std::string intDigits, fracDigitsText;
  if (d.point > 0) {
    intDigits = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.point)));
    intDigits.append(static_cast<size_t>(d.point) - intDigits.size(), '0');
  }
  std::string rest = d.point > 0 ? (static_cast<size_t>(d.point) < d.digits.size() ? d.digits.substr(static_cast<size_t>(d.point)) : "")
                                 : std::string(static_cast<size_t>(-d.point), '0') + d.digits;
  rest.resize(fracDigits, '0');
  fracDigitsText = rest;

  size_t slots = 0;
  for (char c : intPart)
    if (c == '9' || c == '0')
      ++slots;
  if (intDigits.size() > slots)
    return std::string(fmtIn.size() + 1, '#');
  // A zero value shows its integer zero when there are integer positions.
  if (intDigits.empty() && d.digits.empty() && slots > 0 && fracDigits == 0)
    intDigits = "0";

  std::string body;
  size_t firstForced = intPart.find('0');
  size_t slotIndex = 0, digitsStart = slots - intDigits.size();
  bool printing = false;
  for (size_t k = 0; k < intPart.size(); ++k) {
    char c = intPart[k];
    if (c == 'G' || c == ',') {
      if (printing)
        body += c == 'G' ? nls.group : ',';
      else if (!fm)
        body += ' ';
      continue;
    }
    if (slotIndex >= digitsStart) {
      body += intDigits[slotIndex - digitsStart];
      printing = true;
    } else if (firstForced != std::string::npos && k >= firstForced) {
      body += '0';
      printing = true;
    } else if (!fm) {
      body += ' ';
    }
    ++slotIndex;
  }
  if (seenDecimal) {
    std::string frac = fracDigitsText;
    if (fm) { // fill mode drops trailing zeros of '9' positions
      size_t keep = frac.size();
      while (keep > 0 && frac[keep - 1] == '0' && fracPart[keep - 1] == '9')
        --keep;
      frac.resize(keep);
    }
    body += decimalChar;
    body += frac;
  }
  bool negative = d.negative && !d.digits.empty();
  if (trailingMinus)
    return body + (negative ? "-" : fm ? "" : " ");
  size_t firstNonBlank = body.find_first_not_of(' ');
  std::string sign = negative ? "-" : fm ? "" : " ";
  if (firstNonBlank == std::string::npos)
    return body + sign;
  return body.substr(0, firstNonBlank) + sign + body.substr(firstNonBlank);
}

Number parseNumberFormat(std::string_view text, std::string_view fmtIn, const Nls &nls) {
  std::string fmt = upperAscii(fmtIn);
  char decimalChar = fmt.find('D') != std::string::npos ? nls.decimal : '.';
  char groupChar = fmt.find('G') != std::string::npos ? nls.group : ',';
  for (char c : fmt)
    if (std::string_view("90DG.,FMSI").find(c) == std::string_view::npos)
      throw OraError(1481, "invalid number format model");
  std::string cleaned;
  for (char c : text)
    if (c != groupChar)
      cleaned += c;
  Number n;
  if (!parseNumber(cleaned, decimalChar, n))
    throw OraError(1722, "invalid number");
  return n;
}

// ======================================================================== text

namespace {

// Decodes one UTF-8 character at s[i]; advances i. Malformed bytes decode as themselves.
std::uint32_t decode(std::string_view s, size_t &i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80 || i + 1 >= s.size()) {
    ++i;
    return c;
  }
  if ((c & 0xE0) == 0xC0 && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
    std::uint32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
    i += 2;
    return cp;
  }
  ++i;
  return c | 0x80000000u; // not a two-byte sequence: copy the byte unchanged
}

void encode(std::uint32_t cp, std::string &out) {
  if (cp & 0x80000000u) {
    out += static_cast<char>(cp & 0xFF);
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin-1 letters cover the accented letters of Portuguese and Spanish.
std::uint32_t toUpper(std::uint32_t cp) {
  if (cp >= 'a' && cp <= 'z')
    return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
    return cp - 32;
  return cp;
}

std::uint32_t toLower(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z')
    return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
    return cp + 32;
  return cp;
}

bool isLetterOrDigit(std::uint32_t cp) {
  return (cp >= '0' && cp <= '9') || toUpper(cp) != toLower(cp);
}

} // namespace

std::string upperText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();)
    encode(toUpper(decode(s, i)), out);
  return out;
}

std::string lowerText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();)
    encode(toLower(decode(s, i)), out);
  return out;
}

std::string initcapText(std::string_view s) {
  std::string out;
  bool start = true;
  for (size_t i = 0; i < s.size();) {
    std::uint32_t cp = decode(s, i);
    encode(start ? toUpper(cp) : toLower(cp), out);
    start = !isLetterOrDigit(cp);
  }
  return out;
}

std::int64_t textLength(std::string_view s) {
  std::int64_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80)
      ++n;
  return n;
}

size_t byteOffsetOfChar(std::string_view s, std::int64_t chars) {
  if (chars <= 0)
    return 0;
  std::int64_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars)
        return i;
      ++n;
    }
  }
  return s.size();
}

} // namespace standin::server
