// Numbers as the production server keeps them: decimal digits, implicit text conversion and rounding.
#include "standin/server/Numbers.h"

#include "standin/server/Decimal.h"

#include <charconv>
#include <cmath>

namespace standin::server {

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

namespace {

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

bool shortDecimal(double v, std::int64_t &mantissa, int &scale) {
  double f = 1;
  for (int s = 0; s <= 12; ++s, f *= 10) {
    const double m = std::nearbyint(v * f);
    if (std::fabs(m) >= 1e15)
      return false;
    if (m / f == v) {
      mantissa = static_cast<std::int64_t>(m);
      scale = s;
      return true;
    }
  }
  return false;
}

Number decimalNumber(double d) {
  if (!std::isfinite(d))
    return Number::of(d);
  // Most results carry few decimals: then the mantissa's digits are d's 15 significant ones and d is
  // what they read back as, with no text in between.
  std::int64_t m = 0;
  int scale = 0;
  if (shortDecimal(d, m, scale))
    return scale == 0 ? Number::of(m) : Number::of(d);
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

} // namespace standin::server
