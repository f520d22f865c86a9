// Format models of TO_CHAR, TO_DATE and TO_NUMBER for dates and numbers.
#include "standin/server/FormatModels.h"

#include "standin/server/Ascii.h"
#include "standin/server/Dates.h"
#include "standin/server/Decimal.h"
#include "standin/server/OraError.h"
#include "standin/server/Utf8Text.h"

#include <array>
#include <vector>

namespace standin::server {

namespace {

// Full month names, indexed by month - 1. parseDate tries these before kMonthsShort, so text in
// either form is accepted under MON or MONTH.
constexpr std::array<const char *, 12> kMonths = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                  "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
constexpr std::array<const char *, 12> kMonthsShort = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                       "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Day names indexed by dayOfWeek(d). formatDate's D element prints that same index plus one.
constexpr std::array<const char *, 7> kDays = {"DOMINGO",     "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                               "QUINTA-FEIRA", "SEXTA-FEIRA",  "SÁBADO"};
constexpr std::array<const char *, 7> kDaysShort = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// Several spellings map to one element: SYYYY to YYYY, HH to HH12, PM to AM, P.M. to AMDots. So
// the meridian written in the picture does not matter, and output picks AM or PM from the hour.
enum class Elem {
  Literal, FM, YYYY, YYY, YY, Y, RRRR, RR, MONTH, MON, MM, DDD, DD, DAY, DY, D, HH24, HH12, SSSSS, SS, MI, AM, AMDots, Q
};

struct FmtItem {
  Elem elem;
  std::string text; // the literal, or the element as written (for its letter case)
};

std::vector<FmtItem> parseDateFormat(std::string_view fmt) {
  // The table is scanned in order and the first match wins, so a longer name must come before its
  // prefixes: SYYYY before YYYY before YYY, DDD before DD before D, SSSSS before SS, HH24 before
  // HH.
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
    // Double-quoted text becomes one literal without its quotes. A quote with no closing quote
    // fails with ORA-01821.
    if (c == '"') {
      size_t end = fmt.find('"', i + 1);
      if (end == std::string_view::npos)
        throw OraError(1821, "date format not recognized");
      items.push_back({Elem::Literal, std::string(fmt.substr(i + 1, end - i - 1))});
      i = end + 1;
      continue;
    }
    // Each listed punctuation character becomes a one-character literal. Any other character must
    // start an element name, or the picture is refused.
    if (c == '-' || c == '/' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ') {
      items.push_back({Elem::Literal, std::string(1, c)});
      ++i;
      continue;
    }
    bool found = false;
    for (auto [name, elem] : names) {
      size_t n = std::char_traits<char>::length(name);
      // Only the candidate's length of the picture is upper-cased, so yyyy and Yyyy are
      // recognised. The spelling as written is kept in text for applyCase.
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
  // Only the first two letters decide. MOnth prints all upper, Month capitalises the first letter,
  // and a lowercase first letter, as in mONTH, prints all lower.
  bool firstUpper = !written.empty() && written[0] >= 'A' && written[0] <= 'Z';
  bool secondUpper = written.size() > 1 && written[1] >= 'A' && written[1] <= 'Z';
  if (firstUpper && secondUpper)
    return std::string(upperName);
  if (firstUpper)
    return initcapText(upperName);
  return lowerText(upperName);
}

// Zero-padding only widens: padded(7, 2, true) gives 07, a value longer than width keeps every
// digit, and with fill off (FM) nothing is added.
std::string padded(long v, int width, bool fill) {
  std::string s = std::to_string(v);
  if (fill && static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

// Width is measured with textLength rather than the byte count, so names with multi-byte letters
// pad to the same column as plain ones.
std::string padName(std::string s, size_t width, bool fill) {
  std::int64_t len = textLength(s);
  if (fill && static_cast<size_t>(len) < width)
    s.append(width - static_cast<size_t>(len), ' ');
  return s;
}

} // namespace

// fill starts on and each FM toggles it, so a second FM turns padding back on. For example,
// FMDD/MM on 5 March gives 5/3 instead of 05/03.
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
      // YYY, YY and Y keep the low digits of the year: 2024 gives 024, 24 and 4. On output, RR and
      // RRRR print like YY and YYYY.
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
      // Month and day names are blank-padded to fixed widths unless FM is on. The short names are
      // never padded.
      out += padName(applyCase(kMonths[static_cast<size_t>(d.month - 1)], it.text), 9, fill);
      break;
    case Elem::MON:
      out += applyCase(kMonthsShort[static_cast<size_t>(d.month - 1)], it.text);
      break;
    case Elem::MM:
      out += padded(d.month, 2, fill);
      break;
    case Elem::DDD:
      // Day of the year is the day count from 1 January of the same year plus one, so 1 February
      // gives 032.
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
      // Midnight and noon both show 12; hour 13 shows 01.
      out += padded(d.hour % 12 == 0 ? 12 : d.hour % 12, 2, fill);
      break;
    case Elem::MI:
      out += padded(d.minute, 2, fill);
      break;
    case Elem::SS:
      out += padded(d.second, 2, fill);
      break;
    case Elem::SSSSS:
      // Seconds past midnight: 01:02:03 gives 3723, padded to 03723.
      out += padded(d.hour * 3600 + d.minute * 60 + d.second, 5, fill);
      break;
    case Elem::AM:
      out += applyCase(d.hour < 12 ? "AM" : "PM", it.text);
      break;
    case Elem::AMDots:
      out += applyCase(d.hour < 12 ? "A.M." : "P.M.", it.text);
      break;
    case Elem::Q:
      // Quarter: months 1 to 3 give 1, and 10 to 12 give 4.
      out += std::to_string((d.month - 1) / 3 + 1);
      break;
    }
  }
  return out;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes with the high bit set count as alphanumeric. This keeps a picture literal from skipping a
// byte of a multi-byte UTF-8 letter as if it were punctuation.
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80); }

// Matches one of the names at the start of `rest`, ignoring letter case; returns its index or -1.
template <size_t N> int matchName(std::string_view rest, const std::array<const char *, N> &names, size_t &len) {
  // Keeps the longest name that prefixes the upper-cased text. len receives its byte length so the
  // caller can advance past it.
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

// Each field starts at -1, meaning not given. After the whole text is consumed, the given fields
// are range-checked and the rest keep the defaults set below.
DateTime parseDate(std::string_view text, std::string_view fmt, const DateTime &now) {
  std::vector<FmtItem> items = parseDateFormat(fmt);
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, yearDigits = 4;
  bool rr = false, pm = false, ampm = false, hour12 = false;
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < text.size() && text[p] == ' ')
      ++p;
  };
  // Reads up to maxWidth digits after blanks, so 2024 under YY reads 20 and leaves 24 for the next
  // element. Finding no digit at all fails with ORA-01858.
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
        // Each punctuation character of the picture consumes at most one non-alphanumeric text
        // character. So 2024/01/05 matches YYYY-MM-DD, and a missing separator is tolerated.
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
      // The full name is tried before the short one, whichever of MON or MONTH the picture uses.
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
      // DDD, D and Q, like DAY and DY, are read only to advance through the text; the resulting
      // date is not taken from them.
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
      // For example, 3723 seconds gives 01:02:03.
      hour = s / 3600;
      minute = s % 3600 / 60;
      second = s % 60;
      break;
    }
    case Elem::AM:
    case Elem::AMDots: {
      // AM in the picture requires AM or PM in the text, and A.M. requires A.M. or P.M.; letter
      // case is ignored.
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
  // Only blanks may follow the last element; anything else fails with ORA-01830.
  skipBlanks();
  if (p < text.size())
    throw OraError(1830, "date format picture ends before converting entire input string");

  // Defaults: the year and month of now, day 1, time 00:00:00.
  DateTime r{now.year, now.month, 1, 0, 0, 0};
  if (year >= 0) {
    if (yearDigits == 4)
      r.year = year;
    else if (rr && yearDigits == 2) {
      // RR picks the century nearest to now's. With now in 2024, RR 49 gives 2049 and 50 gives
      // 1950. With now in 2075, 30 gives 2130 and 80 gives 2080.
      int cur = now.year % 100, century = now.year - cur;
      if (cur < 50)
        r.year = (year < 50 ? century : century - 100) + year;
      else
        r.year = (year < 50 ? century + 100 : century) + year;
    } else {
      // Other short years take the higher digits of the current year: YY 7 in 2024 gives 2007, and
      // Y 9 gives 2029.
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
    // The day is checked against the month already resolved, which may be now's month. For
    // example, day 31 with no month given is refused in April.
    if (day < 1 || day > daysInMonth(r.year, r.month))
      throw OraError(1847, "day of month must be between 1 and last day of month");
    r.day = day;
  }
  if (hour >= 0) {
    // 12 AM becomes 0, 12 PM stays 12, and 1 PM becomes 13. An HH24 hour with an AM/PM element is
    // reduced too: 15 with AM gives 3.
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

// FM is recognised only as a prefix and MI only as a suffix of the upper-cased picture; anything
// else outside 9, 0, G, comma, D and period is refused.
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
    // D and the period both mark the decimal position, and only one may appear. A group mark after
    // it is refused.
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
  // The session's decimal character is used only when D appears; otherwise a period is printed.
  char decimalChar = fmt.find('D') != std::string::npos ? nls.decimal : '.';
  const size_t fracDigits = fracPart.size();
  Decimal d = roundDecimal(decimalOf(n), static_cast<std::int64_t>(fracDigits), false);
  std::string intDigits, fracDigitsText;
  // The code reads the value as 0.digits times ten to the power point. Digits 5 with point 3 give
  // integer 500, and digits 25 with point -1 give fraction 025.
  if (d.point > 0) {
    intDigits = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.point)));
    intDigits.append(static_cast<size_t>(d.point) - intDigits.size(), '0');
  }
  std::string rest = d.point > 0 ? (static_cast<size_t>(d.point) < d.digits.size() ? d.digits.substr(static_cast<size_t>(d.point)) : "")
                                 : std::string(static_cast<size_t>(-d.point), '0') + d.digits;
  rest.resize(fracDigits, '0');
  fracDigitsText = rest;

  // Only 9 and 0 count as digit slots. Too many integer digits give # signs, one more than the
  // picture's length as given: 1234 under 999 gives ####.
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
  // Digits are right-aligned into the last slots: 42 under 9999 fills slots 2 and 3. From the
  // first 0 in the picture onward, empty slots print 0, so 42 under 0999 gives 0042. Other empty
  // slots print blanks, or nothing under FM.
  size_t slotIndex = 0, digitsStart = slots - intDigits.size();
  bool printing = false;
  for (size_t k = 0; k < intPart.size(); ++k) {
    char c = intPart[k];
    if (c == 'G' || c == ',') {
      // A group mark prints only after a digit has printed; before that it is a blank, or nothing
      // under FM. G uses the session's group character, and a comma prints a comma.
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
      // Only trailing zeros in 9 positions are dropped; 0 positions keep theirs. So 1.5 gives 1.5
      // under FM9.999 but 1.500 under FM9.990.
      while (keep > 0 && frac[keep - 1] == '0' && fracPart[keep - 1] == '9')
        --keep;
      frac.resize(keep);
    }
    body += decimalChar;
    body += frac;
  }
  // A value with no digits never shows a minus, even if it is marked negative.
  bool negative = d.negative && !d.digits.empty();
  // With MI the sign trails: 42- for negatives, and a trailing blank for positives unless FM is
  // on.
  if (trailingMinus)
    return body + (negative ? "-" : fm ? "" : " ");
  // The sign goes right before the first non-blank, after the leading blanks: -42 under 9999 gives
  // two blanks then -42, and 42 gives a blank in the sign's place.
  size_t firstNonBlank = body.find_first_not_of(' ');
  std::string sign = negative ? "-" : fm ? "" : " ";
  if (firstNonBlank == std::string::npos)
    return body + sign;
  return body.substr(0, firstNonBlank) + sign + body.substr(firstNonBlank);
}

// The picture is checked only character by character and is not matched against the text's layout.
// Group characters are stripped from the text, then it is read with the chosen decimal character:
// with group . and decimal , under 9G999D99, the text 1.234,5 becomes 1234,5.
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
  // Text that parseNumber rejects fails with ORA-01722.
  if (!parseNumber(cleaned, decimalChar, n))
    throw OraError(1722, "invalid number");
  return n;
}

} // namespace standin::server
