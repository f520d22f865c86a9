// Numbers as the server keeps them: an integer or a double, rounded and printed through its decimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace standin::server {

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
// v = mantissa / 10^scale with the fewest decimals (at most 12), when v is the double nearest to such a
// decimal of at most 15 digits; false otherwise (then only its printed digits tell).
bool shortDecimal(double v, std::int64_t &mantissa, int &scale);
// A double result held at the 15 significant digits it carries: 0.1 + 0.2 is 0.3, a whole value an integer.
Number decimalNumber(double d);
// Half away from zero (or towards zero when truncating) at `places` decimals, on the decimal digits.
Number roundNumber(const Number &n, std::int64_t places, bool truncate);

} // namespace standin::server
