// Picture-string number formatting: sections, digit places, grouping, exponents and literals.
#include "platform/rtl/FormatFloat.h"

#include "platform/rtl/Convert.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rtl {
namespace {

// Doubles carry about 15 significant decimal digits; rounding on those (not on the binary value)
// makes 2.675 print as 2,68 the way a decimal database value is meant.
constexpr int kPrecision = 15;
// Above this many integer digits the picture cannot place them sensibly: fall back to FloatToStr.
constexpr int kMaxIntegerDigits = 18;

struct Section {
  std::string_view text;
  int digitCount = 0;   // all '0' and '#' places
  int decimalIndex = 0; // places before the decimal point
  int forcedInt = 0;    // integer places that always show a digit
  int forcedDec = 0;    // decimal places that always show a digit
  bool thousands = false;
  bool scientific = false;
};

std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
      if (out.size() == 3) return out;
    }
  }
  out.push_back(f.substr(start));
  return out;
}

// True when an 'E' or 'e' at i starts an exponent ("E+", "E-").
bool IsExponentAt(std::string_view s, size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Section Scan(std::string_view text) {
  Section s;
  s.text = text;
  int decimal = -1;
  int firstZero = -1;
  int lastZero = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
    case '#':
      ++s.digitCount;
      break;
    case '0':
      if (firstZero < 0) firstZero = s.digitCount;
      ++s.digitCount;
      lastZero = s.digitCount;
      break;
    case '.':
      if (decimal < 0) decimal = s.digitCount;
      break;
    case ',':
      s.thousands = true;
      break;
    case '\'':
    case '"': {
      size_t close = text.find(c, i + 1);
      i = close == std::string_view::npos ? text.size() : close;
      break;
    }
    default:
      if (IsExponentAt(text, i)) {
        s.scientific = true;
        ++i;
        while (i + 1 < text.size() && text[i + 1] == '0') ++i;
      }
      break;
    }
  }
  s.decimalIndex = decimal < 0 ? s.digitCount : decimal;
  s.forcedInt = firstZero < 0 ? 0 : std::max(0, s.decimalIndex - firstZero);
  s.forcedDec = std::max(0, lastZero - s.decimalIndex);
  return s;
}

// Decimal digits of a non-negative value: digits[0..] with the decimal point after intDigits digits.
struct Digits {
  std::string digits; // no leading zeros unless the value is below 1
  int intDigits = 0;  // how many of digits lie before the decimal point (may be <= 0)
  bool zero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// value >= 0, printed with `significant` digits ("%.*e"), exponent in *exponent.
std::string Mantissa(double value, int significant, int *exponent) {
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%.*e", significant - 1, value);
  std::string s(buf.data());
  size_t e = s.find('e');
  *exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') digits += s[i];
  return digits;
}

// Rounds half away from zero to `decimals` places on the 15-digit decimal form.
Digits RoundFixed(double value, int decimals) {
  Digits d;
  if (value == 0) return d;
  int exponent = 0;
  std::string m = Mantissa(value, kPrecision, &exponent);
  int intDigits = exponent + 1;
  int keep = intDigits + decimals;
  if (keep < 0) return d;
  if (keep < static_cast<int>(m.size())) {
    bool up = m[keep] >= '5';
    m.resize(keep);
    if (up) {
      int i = keep - 1;
      for (; i >= 0; --i) {
        if (m[i] == '9') {
          m[i] = '0';
        } else {
          ++m[i];
          break;
        }
      }
      if (i < 0) {
        m.insert(m.begin(), '1');
        ++intDigits;
      }
    }
  }
  d.digits = m;
  d.intDigits = intDigits;
  return d;
}

class Writer {
public:
  Writer(const Section &s, const TFormatSettings &fs) : s_(s), fs_(fs) {}

  std::string Fixed(const Digits &d) {
    // Integer part as a plain digit string, fraction padded to the section's decimal places.
    const int decimals = s_.digitCount - s_.decimalIndex;
    for (int i = 0; i < d.intDigits; ++i)
      int_ += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    size_t nz = int_.find_first_not_of('0');
    int_ = nz == std::string::npos ? std::string() : int_.substr(nz);
    for (int i = 0; i < decimals; ++i) {
      int idx = d.intDigits + i;
      frac_ += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[idx] : '0';
    }
    TrimFraction();
    return Walk(false, 0);
  }

  std::string Scientific(double value) {
    int places = std::max(1, s_.digitCount);
    places = std::min(places, kPrecision);
    int exponent = 0;
    std::string m = value == 0 ? std::string(places, '0') : Mantissa(value, places, &exponent);
    // The mantissa shows decimalIndex digits before the point.
    int intPlaces = s_.decimalIndex;
    int shown = value == 0 ? 0 : exponent - (intPlaces > 0 ? intPlaces - 1 : -1);
    for (int i = 0; i < intPlaces; ++i) int_ += i < static_cast<int>(m.size()) ? m[i] : '0';
    for (size_t i = intPlaces; i < m.size(); ++i) frac_ += m[i];
    if (frac_.size() > static_cast<size_t>(s_.digitCount - s_.decimalIndex))
      frac_.resize(s_.digitCount - s_.decimalIndex);
    TrimFraction();
    return Walk(true, shown);
  }

private:
  void TrimFraction() {
    while (static_cast<int>(frac_.size()) > s_.forcedDec && !frac_.empty() && frac_.back() == '0') frac_.pop_back();
  }

  void PutIntDigit(std::string &out, char digit, int place) {
    out += digit;
    if (grouping_ && place > 1 && (place - 1) % 3 == 0 && fs_.ThousandSeparator) out += fs_.ThousandSeparator;
  }

  std::string Walk(bool scientific, int exponent) {
    std::string out;
    grouping_ = s_.thousands && !scientific;
    const int n = static_cast<int>(int_.size());
    int intSeen = 0;
    int fracSeen = 0;
    bool afterPoint = false;
    bool pointWritten = false;
    const std::string_view t = s_.text;
    for (size_t i = 0; i < t.size(); ++i) {
      char c = t[i];
      if ((c == '0' || c == '#') && !afterPoint) {
        if (scientific) {
          out += int_[intSeen];
        } else {
          int place = s_.decimalIndex - intSeen;
          if (intSeen == 0)
            for (int k = 0; k < n - place; ++k) PutIntDigit(out, int_[k], n - k);
          if (place <= n)
            PutIntDigit(out, int_[n - place], place);
          else if (place <= s_.forcedInt)
            PutIntDigit(out, '0', place);
        }
        ++intSeen;
      } else if (c == '0' || c == '#') {
        if (fracSeen < static_cast<int>(frac_.size())) {
          if (!pointWritten) out += fs_.DecimalSeparator;
          pointWritten = true;
          out += frac_[fracSeen];
        }
        ++fracSeen;
      } else if (c == '.') {
        afterPoint = true;
        // Sections whose point precedes every place ("#.##" with no integer places) still print
        // all leading integer digits at the point.
        if (intSeen == 0 && !scientific)
          for (int k = 0; k < n; ++k) PutIntDigit(out, int_[k], n - k);
      } else if (c == ',') {
        // grouping is placed by the digits
      } else if (c == '\'' || c == '"') {
        size_t close = t.find(c, i + 1);
        size_t end = close == std::string_view::npos ? t.size() : close;
        out.append(t.substr(i + 1, end - i - 1));
        i = end;
      } else if (IsExponentAt(t, i)) {
        out += c;
        char sign = t[i + 1];
        ++i;
        int zeros = 0;
        while (i + 1 < t.size() && t[i + 1] == '0') {
          ++zeros;
          ++i;
        }
        if (exponent < 0)
          out += '-';
        else if (sign == '+')
          out += '+';
        std::string digits = std::to_string(std::abs(exponent));
        if (static_cast<int>(digits.size()) < std::min(zeros, 4))
          digits.insert(0, std::min(zeros, 4) - digits.size(), '0');
        out += digits;
      } else {
        out += c;
      }
    }
    return out;
  }

  const Section &s_;
  const TFormatSettings &fs_;
  std::string int_;
  std::string frac_;
  bool grouping_ = false;
};

} // namespace

std::string FormatFloat(std::string_view format, double value, const TFormatSettings &fs) {
  if (format.empty()) return FloatToStr(value, fs);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

  const std::vector<std::string_view> sections = SplitSections(format);
  auto has = [&](size_t i) { return sections.size() > i && !sections[i].empty(); };

  size_t chosen = 0;
  if (value < 0 && has(1)) chosen = 1;
  if (value == 0 && has(2)) chosen = 2;
  Section s = Scan(sections[chosen]);
  const double magnitude = std::fabs(value);

  if (!s.scientific) {
    if (magnitude >= 1e18 || (magnitude != 0 && std::floor(std::log10(magnitude)) + 1 > kMaxIntegerDigits))
      return FloatToStr(value, fs);
    Digits d = RoundFixed(magnitude, s.digitCount - s.decimalIndex);
    if (d.zero() && value != 0 && chosen != 2) {
      // Rounded away to nothing: print as zero, never as "-0,00".
      if (has(2)) return Writer(Scan(sections[2]), fs).Fixed(Digits{});
      if (chosen == 1) {
        chosen = 0;
        s = Scan(sections[0]);
        d = RoundFixed(magnitude, s.digitCount - s.decimalIndex);
      }
      if (d.zero()) return Writer(s, fs).Fixed(Digits{});
    }
    std::string out = Writer(s, fs).Fixed(d);
    return value < 0 && chosen == 0 ? "-" + out : out;
  }
  std::string out = Writer(s, fs).Scientific(magnitude);
  return value < 0 && chosen == 0 ? "-" + out : out;
}

} // namespace rtl
