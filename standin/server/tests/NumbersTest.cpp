// Server numbers: a double result held at its 15 significant digits, through the quick path or the digits.
#include "standin/server/Decimal.h"
#include "standin/server/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace standin::server;

namespace {

// The reference: the value printed at 15 significant digits and read back.
Number throughDigits(double d) { return numberOf(decimalOf(d)); }

void expectSame(double d) {
  const Number got = decimalNumber(d);
  const Number want = throughDigits(d);
  ASSERT_EQ(got.isInteger, want.isInteger) << d;
  if (got.isInteger) {
    EXPECT_EQ(got.i, want.i) << d;
  } else {
    EXPECT_EQ(got.d, want.d) << d;
    EXPECT_EQ(std::signbit(got.d), std::signbit(want.d)) << d;
  }
}

} // namespace

TEST(DecimalNumber, KnownResults) {
  struct Case {
    double in;
    bool integer;
    std::int64_t i;
    double d;
  } cases[] = {
      {0.1 + 0.2, false, 0, 0.3},
      {0.1 * 3, false, 0, 0.3},
      {1.1 * 1.1, false, 0, 1.21},
      {2.675, false, 0, 2.675},
      {3.0, true, 3, 0},
      {-0.0, true, 0, 0},
      {1e14, true, 100000000000000, 0},
      {12.345 * 6.789, false, 0, 83.810205},
      {1.0 / 3, false, 0, 0.333333333333333},
      {-2.0 / 3, false, 0, -0.666666666666667},
      {1e-20, false, 0, 1e-20},
      {123456789012345678.0, true, 123456789012346000, 0},
  };
  for (const Case &c : cases) {
    const Number n = decimalNumber(c.in);
    EXPECT_EQ(n.isInteger, c.integer) << c.in;
    if (c.integer)
      EXPECT_EQ(n.i, c.i) << c.in;
    else
      EXPECT_DOUBLE_EQ(n.d, c.d) << c.in;
  }
  EXPECT_TRUE(std::isinf(decimalNumber(std::numeric_limits<double>::infinity()).d));
}

// Sums, products and quotients of the amounts a report computes, and doubles of every magnitude: the
// quick path never differs from going through the digits.
TEST(DecimalNumber, QuickPathAgreesWithTheDigits) {
  std::mt19937_64 rng(20261216);
  std::uniform_int_distribution<std::int64_t> cents(-10'000'000, 10'000'000);
  std::uniform_int_distribution<int> places(0, 6);
  std::vector<double> values;
  for (int k = 0; k < 20000; ++k) {
    const double a = static_cast<double>(cents(rng)) / std::pow(10.0, places(rng));
    const double b = static_cast<double>(cents(rng)) / std::pow(10.0, places(rng));
    values.push_back(a + b);
    values.push_back(a - b);
    values.push_back(a * b);
    if (b != 0)
      values.push_back(a / b);
  }
  std::uniform_real_distribution<double> exponent(-30, 30);
  for (int k = 0; k < 20000; ++k)
    values.push_back(std::pow(10.0, exponent(rng)) * (k % 2 ? -1 : 1));
  for (double edge : {1e15 - 1, 1e15, 999999999999999.9, 0.000000000001, 0.0000000000015, 5e-13, 1e300, -1e-300})
    values.push_back(edge);
  for (double v : values)
    expectSame(v);
}
