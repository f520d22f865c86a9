// Exact decimal SUM and AVG. Each value enters at the decimal digits it carries (a double at its 15
// significant digits), so the running total is a scaled 128-bit integer; only a total beyond that range
// falls back to floating point.
#include "standin/server/Aggregates.h"

#include "standin/server/Decimal.h"
#include "standin/server/OraError.h"
#include "standin/server/Session.h"
#include "standin/server/SqliteValues.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace standin::server {

namespace {

using Int = __int128;

constexpr int kMaxScale = 30;

Int pow10(int n) {
  Int r = 1;
  while (n-- > 0)
    r *= 10;
  return r;
}

struct Total {
  Int sum = 0;
  int scale = 0;
  std::int64_t count = 0;
  bool inexact = false; // beyond 128 bits: the sum continues in double
  double approx = 0;
};

void addScaled(Total &t, Int mantissa, int scale, int sign) {
  if (t.inexact) {
    t.approx += sign * static_cast<double>(mantissa) / std::pow(10.0, scale);
    return;
  }
  if (scale > t.scale) {
    t.sum *= pow10(scale - t.scale);
    t.scale = scale;
  } else if (scale < t.scale) {
    mantissa *= pow10(t.scale - scale);
  }
  t.sum += sign * mantissa;
  Int limit = pow10(36);
  if (t.sum > limit || t.sum < -limit) {
    t.inexact = true;
    t.approx = static_cast<double>(t.sum) / std::pow(10.0, t.scale);
  }
}

void addNumber(Total &t, const Number &n, int sign) {
  if (n.isInteger) {
    addScaled(t, n.i, 0, sign);
    return;
  }
  if (!std::isfinite(n.d))
    throw OraError(1426, "numeric overflow");
  std::int64_t shortMantissa = 0;
  int scale = 0;
  if (shortDecimal(n.d, shortMantissa, scale)) {
    addScaled(t, shortMantissa, scale, sign);
    return;
  }
  Decimal d = decimalOf(n.d);
  int s = static_cast<int>(d.digits.size()) - d.point;
  if (s < 0 || s > kMaxScale) {
    if (!t.inexact) {
      t.inexact = true;
      t.approx = static_cast<double>(t.sum) / std::pow(10.0, t.scale);
    }
    t.approx += sign * n.d;
    return;
  }
  Int m = 0;
  for (char c : d.digits)
    m = m * 10 + (c - '0');
  addScaled(t, d.negative ? -m : m, s, sign);
}

std::string digitsOf(Int v) {
  if (v == 0)
    return "0";
  std::string r;
  bool neg = v < 0;
  if (neg)
    v = -v;
  while (v > 0) {
    r.insert(r.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return neg ? "-" + r : r;
}

// The exact value sum / 10^scale / divisor as a server number.
Value totalValue(const Total &t, std::int64_t divisor) {
  if (t.inexact)
    return valueOf(decimalNumber(t.approx / static_cast<double>(divisor)));
  if (divisor == 1) {
    if (t.scale == 0 && t.sum <= INT64_MAX && t.sum >= INT64_MIN)
      return Value(static_cast<std::int64_t>(t.sum));
    std::string text = digitsOf(t.sum) + "e-" + std::to_string(t.scale);
    Number n;
    parseNumber(text, '.', n);
    return valueOf(n.isInteger ? n : decimalNumber(n.d));
  }
  // An average: the exact sum divided once.
  long double q = static_cast<long double>(t.sum) / static_cast<long double>(divisor);
  return valueOf(decimalNumber(static_cast<double>(q / std::pow(10.0L, t.scale))));
}

Session &sessionOf(sqlite3_context *ctx) { return *static_cast<Session *>(sqlite3_user_data(ctx)); }

// SQLite's aggregate context is only 8-byte aligned; the 128-bit total needs 16.
Total *state(sqlite3_context *ctx, bool create) {
  void *p = sqlite3_aggregate_context(ctx, create ? static_cast<int>(sizeof(Total) + alignof(Total)) : 0);
  if (!p)
    return nullptr;
  auto address = reinterpret_cast<std::uintptr_t>(p);
  address = (address + alignof(Total) - 1) & ~(static_cast<std::uintptr_t>(alignof(Total)) - 1);
  return reinterpret_cast<Total *>(address);
}

void step(sqlite3_context *ctx, int argc, sqlite3_value **argv, int sign) {
  try {
    if (argc != 1) {
      sqlite3_result_error(ctx, oraMessage(909, "invalid number of arguments").c_str(), -1);
      return;
    }
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
      return;
    Total *t = state(ctx, true);
    if (!t) {
      sqlite3_result_error_nomem(ctx);
      return;
    }
    // Numbers, the common case, go in without a detour through a Value.
    if (type == SQLITE_INTEGER)
      addNumber(*t, Number::of(static_cast<std::int64_t>(sqlite3_value_int64(argv[0]))), sign);
    else if (type == SQLITE_FLOAT)
      addNumber(*t, Number::of(sqlite3_value_double(argv[0])), sign);
    else
      addNumber(*t, *toNumber(readValue(argv[0]), sessionOf(ctx).nls), sign);
    t->count += sign;
  } catch (...) {
    resultCurrentException(ctx);
  }
}

void sumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) { step(ctx, argc, argv, +1); }
void sumInverse(sqlite3_context *ctx, int argc, sqlite3_value **argv) { step(ctx, argc, argv, -1); }

void result(sqlite3_context *ctx, bool average) {
  try {
    Total *t = state(ctx, false);
    if (!t || t->count == 0) {
      sqlite3_result_null(ctx);
      return;
    }
    resultValue(ctx, totalValue(*t, average ? t->count : 1));
  } catch (...) {
    resultCurrentException(ctx);
  }
}

void sumValue(sqlite3_context *ctx) { result(ctx, false); }
void avgValue(sqlite3_context *ctx) { result(ctx, true); }

} // namespace

void registerAggregates(sqlite3 *db, Session &session) {
  // The aggregate context is zero-filled by SQLite, which is a valid empty Total.
  static_assert(std::is_trivially_destructible_v<Total>);
  sqlite3_create_window_function(db, "ORA_SUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &session, sumStep, sumValue,
                                 sumValue, sumInverse, nullptr);
  sqlite3_create_window_function(db, "ORA_AVG", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &session, sumStep, avgValue,
                                 avgValue, sumInverse, nullptr);
}

} // namespace standin::server
