// Number, date and text conversions that follow the library's format settings, not the process locale.
#include "platform/rtl/Convert.h"

#include "platform/rtl/Exceptions.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rtl {

std::string IntToStr(int64_t v) { return std::to_string(v); }

// Prints with "%.15G", drops trailing zeros from the mantissa, swaps the dot for the decimal
// separator and shortens the exponent. For example, 1234.5 gives "1234.50000000000", then
// "1234.5", then "1234,5" under a comma; 1.5E-7 gives "1.50000000000000E-07", then "1,5E-7".
std::string FloatToStr(double v, const TFormatSettings &fs) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  // 15 significant digits, as the platform prints doubles, then trim trailing zeros.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  auto epos = s.find('E');
  std::string mant = epos == std::string::npos ? s : s.substr(0, epos);
  std::string exp = epos == std::string::npos ? "" : s.substr(epos);
  // Zeros are trimmed only when there is a dot, so "100", or the "1" of "1E+20", keeps its digits.
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  for (char &c : mant)
    if (c == '.') c = fs.DecimalSeparator;
  if (!exp.empty()) {
    // "E+05" -> "E5", "E-05" -> "E-5"
    char sign = exp.size() > 1 ? exp[1] : '+';
    std::string digits = exp.substr(2);
    while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    exp = std::string("E") + (sign == '-' ? "-" : "") + digits;
  }
  // Negative zero prints as "-0" under %G and is shown as "0".
  if (mant == "-0") mant = "0";
  return mant + exp;
}

// Trims the input, turns the configured decimal separator into a dot, then accepts only digits,
// dots, signs and e/E, so "INF", "NAN" or a thousands separator is refused. Under a comma
// separator, "1.5" is refused rather than read as 1.5.
std::optional<double> TryStrToFloat(std::string_view in, const TFormatSettings &fs) {
  std::string s = Trim(in);
  if (s.empty()) return std::nullopt;
  std::string norm;
  norm.reserve(s.size());
  for (char c : s) {
    if (c == fs.DecimalSeparator) norm += '.';
    else if (c == '.' && fs.DecimalSeparator != '.') return std::nullopt; // a foreign separator is not ours
    else norm += c;
  }
  for (char c : norm)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  const char *b = norm.c_str();
  // std::from_chars accepts no leading plus sign, so one is skipped here.
  if (*b == '+') ++b;
  const char *end = norm.c_str() + norm.size();
  double v = 0;
  auto [p, ec] = std::from_chars(b, end, v);
  // For example, under a comma "1,79769313486232E308" becomes "1.79769313486232E308", which is
  // above DBL_MAX as a double. It is read again as a long double and, since it lies within the
  // bound, returns DBL_MAX with its sign.
  if (ec == std::errc::result_out_of_range && p == end) {
    // FloatToStr writes the largest doubles with 15 digits, rounded up past the largest double
    // ("1,79769313486232E308"): read what lies within that rounding as the largest double.
    static_assert(LDBL_MAX_EXP > DBL_MAX_EXP, "needs a long double wider than double");
    long double wide = 0;
    auto [pw, ecw] = std::from_chars(b, end, wide);
    if (ecw == std::errc() && pw == end && std::fabs(wide) <= 1.79769313486232E308L) return std::copysign(DBL_MAX, double(wide));
    return std::nullopt;
  }
  // Any text left after the number, as in "1,5x", refuses the whole input.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

double StrToFloat(std::string_view s, const TFormatSettings &fs) {
  if (auto v = TryStrToFloat(s, fs)) return *v;
  throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
}

// Uses the same trimming and optional plus sign as TryStrToFloat; a value outside int64_t or any
// trailing character gives no result.
std::optional<int64_t> TryStrToInt(std::string_view in) {
  std::string s = Trim(in);
  if (s.empty()) return std::nullopt;
  const char *b = s.c_str();
  if (*b == '+') ++b;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(b, s.c_str() + s.size(), v);
  if (ec != std::errc() || p != s.c_str() + s.size()) return std::nullopt;
  return v;
}

int64_t StrToInt(std::string_view s) {
  if (auto v = TryStrToInt(s)) return *v;
  throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

// Walks the format: a run of one letter, in either case, prints one field, padded to two digits
// when the run has two or more letters. "m" is always the month and "n" the minute; with ':' as
// TimeSeparator, "hh:nn" for hour 9 and minute 7 gives "09:07".
std::string FormatDateTime(std::string_view f, TDateTime t, const TFormatSettings &fs) {
  const DateParts p = DecodeDateTime(t);
  std::string out;
  auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  size_t i = 0;
  // Counts how many characters from i equal c, ignoring case; c is already lower-case.
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == c) ++n;
    return n;
  };
  while (i < f.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
    size_t n;
    switch (c) {
    case 'd':
      n = run('d');
      out += n >= 2 ? two(p.day) : std::to_string(p.day);
      i += n;
      break;
    case 'm':
      n = run('m');
      out += n >= 2 ? two(p.month) : std::to_string(p.month);
      i += n;
      break;
    case 'y':
      n = run('y');
      // One or two y's print the year's last two digits, padded, so a year ending in 07 gives
      // "07"; three or more print four digits.
      if (n <= 2) out += two(p.year % 100);
      else {
        char b[8];
        std::snprintf(b, sizeof b, "%04d", p.year);
        out += b;
      }
      i += n;
      break;
    case 'h':
      n = run('h');
      out += n >= 2 ? two(p.hour) : std::to_string(p.hour);
      i += n;
      break;
    case 'n':
      n = run('n');
      out += n >= 2 ? two(p.minute) : std::to_string(p.minute);
      i += n;
      break;
    case 's':
      n = run('s');
      out += n >= 2 ? two(p.second) : std::to_string(p.second);
      i += n;
      break;
    case 'z': {
      n = run('z');
      char b[8];
      // Milliseconds are unpadded for "z" or "zz" and take three digits for "zzz".
      std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", p.msec);
      out += b;
      i += n;
      break;
    }
    case '/':
      out += fs.DateSeparator;
      ++i;
      break;
    case ':':
      out += fs.TimeSeparator;
      ++i;
      break;
    // Text between matching quotes is copied without the quotes; an unclosed quote copies to the
    // end of the format.
    case '"':
    case '\'': {
      const char q = f[i++];
      while (i < f.size() && f[i] != q) out += f[i++];
      if (i < f.size()) ++i;
      break;
    }
    // Any other character, letters included, is copied as it is.
    default:
      out += f[i++];
    }
  }
  return out;
}

std::string DateToStr(TDateTime t, const TFormatSettings &fs) { return FormatDateTime(fs.ShortDateFormat, t, fs); }
std::string TimeToStr(TDateTime t, const TFormatSettings &fs) { return FormatDateTime(fs.LongTimeFormat, t, fs); }

// The time is appended only when some part of it is non-zero, so midnight prints as the date
// alone.
std::string DateTimeToStr(TDateTime t, const TFormatSettings &fs) {
  const DateParts p = DecodeDateTime(t);
  std::string s = DateToStr(t, fs);
  if (p.hour || p.minute || p.second || p.msec) s += " " + TimeToStr(t, fs);
  return s;
}

namespace {

// Reads digits into numbers, in the order of the day, month and year letters of the short format.
std::optional<TDateTime> parseDateTime(std::string_view in, const TFormatSettings &fs, bool allowTime) {
  std::string s = Trim(in);
  size_t i = 0;
  auto number = [&](int &v, size_t maxDigits) {
    size_t n = 0;
    v = 0;
    while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
      v = v * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    return n;
  };
  // Order of fields from the format: positions of d, m, y.
  std::string order;
  for (char c : fs.ShortDateFormat) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  // A short format that lacks any of the three letters falls back to day, month, year.
  if (order.size() != 3) order = "dmy";
  int vals[3] = {0, 0, 0};
  size_t lens[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    // The year takes up to four digits and day and month up to two; each of the first two fields
    // must be followed by exactly one DateSeparator.
    lens[k] = number(vals[k], order[k] == 'y' ? 4 : 2);
    if (lens[k] == 0) return std::nullopt;
    if (k < 2) {
      if (i >= s.size() || s[i] != fs.DateSeparator) return std::nullopt;
      ++i;
    }
  }
  int d = 0, m = 0, y = 0;
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'd') d = vals[k];
    else if (order[k] == 'm') m = vals[k];
    else {
      y = vals[k];
      // A year of one or two digits is placed in a century: below 50 in the 2000s, otherwise the
      // 1900s. So "49" gives 2049, "50" gives 1950 and "7" gives 2007.
      if (lens[k] <= 2) y += y < 50 ? 2000 : 1900;
    }
  }
  // Any date IsValidDate refuses gives no result.
  if (!IsValidDate(y, m, d)) return std::nullopt;
  TDateTime t = EncodeDate(y, m, d);
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) return t;
  if (!allowTime) return std::nullopt;
  // The hour is required; minutes and seconds are optional, each after one TimeSeparator. "14"
  // reads as 14:00:00, while "14:" is refused because minutes must follow the separator.
  int hh = 0, nn = 0, ss = 0;
  if (!number(hh, 2)) return std::nullopt;
  if (i < s.size() && s[i] == fs.TimeSeparator) {
    ++i;
    if (!number(nn, 2)) return std::nullopt;
    if (i < s.size() && s[i] == fs.TimeSeparator) {
      ++i;
      if (!number(ss, 2)) return std::nullopt;
    }
  }
  // Trailing text, an hour above 23, or a minute or second above 59 is refused; milliseconds are
  // always 0.
  if (i != s.size() || hh > 23 || nn > 59 || ss > 59) return std::nullopt;
  return ComposeDateTime(t, EncodeTime(hh, nn, ss, 0));
}

} // namespace

// Throws EConvertError quoting the input when parsing fails; StrToDateTime does the same for a
// date and time.
TDateTime StrToDate(std::string_view s, const TFormatSettings &fs) {
  if (auto t = parseDateTime(s, fs, false)) return *t;
  throw EConvertError("'" + std::string(s) + "' is not a valid date");
}

TDateTime StrToDateTime(std::string_view s, const TFormatSettings &fs) {
  if (auto t = parseDateTime(s, fs, true)) return *t;
  throw EConvertError("'" + std::string(s) + "' is not a valid date and time");
}

std::optional<TDateTime> TryStrToDate(std::string_view s, const TFormatSettings &fs) {
  return parseDateTime(s, fs, false);
}

std::optional<TDateTime> TryStrToDateTime(std::string_view s, const TFormatSettings &fs) {
  return parseDateTime(s, fs, true);
}

// Only ASCII a-z are raised; bytes above 127, such as those of an accented UTF-8 letter, are left
// as they are.
std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Drops every byte up to the space from both ends, which covers tabs, newlines and other control
// characters. Bytes above 127 are kept because the comparison is unsigned.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

} // namespace rtl
