// Exact decimal digits of a number: the representation under rounding, printing and format models.
#pragma once

#include "standin/server/Numbers.h"

#include <cstdint>
#include <string>

namespace standin::server {

// value = 0.digits × 10^point; no leading or trailing zeros in digits; empty digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Drops leading and trailing zeros; no digits is zero.
void normalize(Decimal &d);
// A double at its 15 significant digits; an integer exactly.
Decimal decimalOf(double v);
Decimal decimalOf(std::int64_t v);
Decimal decimalOf(const Number &n);
Number numberOf(const Decimal &d);
Decimal roundDecimal(Decimal d, std::int64_t places, bool truncate);

} // namespace standin::server
